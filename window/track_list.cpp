/*
 * Keeps the entries, the folder they are named from and the current index, which both ways of
 * opening set back to 0. Advance moves that index, and PathOf builds a path only when asked.
 */
#include "track_list.h"

#include "sys/win_path.h"
#include "ui/identifiers.h"

#include <utility>

namespace window {

void TrackList::OpenList(std::vector<std::string> entries, std::string folder) {
    m_entries = std::move(entries);
    m_folder = std::move(folder);
    m_index = 0;
    m_listMode = true;
}

void TrackList::OpenFile(const std::string& path) {
    m_entries = {ui::UpperCaseAscii(sys::FileNamePart(path))};
    m_folder = sys::FolderPart(path);
    m_index = 0;
    m_listMode = false;
}

std::string TrackList::Entry(std::int32_t index) const {
    // Select takes any number, so the range is tested here.
    if (index < 0 || index >= Count()) return {};
    return m_entries[static_cast<std::size_t>(index)];
}

std::string TrackList::PathOf(const std::string& entry) const {
    return sys::EntryPath(m_folder, entry);
}

TrackList::Step TrackList::Advance() {
    if (!m_listMode) {
        m_index = 0;
        return Step::Alone;
    }
    // Count is signed: an empty list compares 0 with -1 and ends instead of stepping to entry 1.
    if (m_index < Count() - 1) {
        ++m_index;
        return Step::Next;
    }
    m_index = 0;
    return Step::EndOfList;
}

} // namespace window
