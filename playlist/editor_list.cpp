/*
 * Edits a playlist's entries in memory and gives them out as file names or full texts. Rows are
 * plain indexes into the entry vector and are not range-checked here, so callers must take them
 * from the list as it stands. Edits raise the modified flag, some even when the order ends up the
 * same.
 */
#include "editor_list.h"

#include "sys/win_path.h"

#include "playlist_entry.h"

namespace playlist {

std::vector<std::string> EditorList::Rows() const {
    std::vector<std::string> rows;
    rows.reserve(m_list.entries.size());
    for (const ListEntry& entry : m_list.entries)
        rows.push_back(sys::FileNamePart(entry.text));
    return rows;
}

std::vector<std::string> EditorList::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(m_list.entries.size());
    for (const ListEntry& entry : m_list.entries)
        texts.push_back(entry.text);
    return texts;
}

// Index -1 appends. The result is the row after the last inserted one: two entries put at 3 give
// 5, ready for a following insert.
std::int32_t EditorList::InsertAt(std::int32_t index, std::vector<ListEntry> entries) {
    if (index == -1) index = Count();
    if (!entries.empty()) m_modified = true;
    m_list.entries.insert(m_list.entries.begin() + index, std::make_move_iterator(entries.begin()),
                          std::make_move_iterator(entries.end()));
    return index + static_cast<std::int32_t>(entries.size());
}

// Goes from the last row back, so an erase never shifts a row still to be removed; this needs
// ascending rows without duplicates.
void EditorList::RemoveSelected(const std::vector<std::int32_t>& selected) {
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        m_list.entries.erase(m_list.entries.begin() + *row);
        m_modified = true;
    }
}

// The target counts rows before the move, and the selected rows must ascend. With A B C D, rows 0
// and 2 and target 3, B goes before, A and C move, D comes after: B A C D.
void EditorList::MoveSelected(const std::vector<std::int32_t>& selected, std::int32_t target) {
    if (Count() < 2 || selected.empty()) return;
    if (target == -1) target = 0;
    m_modified = true;
    std::vector<ListEntry> before, moved, after;
    auto next = selected.begin();
    for (std::int32_t i = 0; i < Count(); ++i) {
        ListEntry& entry = m_list.entries[static_cast<std::size_t>(i)];
        if (next != selected.end() && *next == i) {
            moved.push_back(std::move(entry));
            ++next;
        } else {
            (i < target ? before : after).push_back(std::move(entry));
        }
    }
    m_list.entries = std::move(before);
    for (std::vector<ListEntry>* part : {&moved, &after})
        m_list.entries.insert(m_list.entries.end(), std::make_move_iterator(part->begin()),
                              std::make_move_iterator(part->end()));
}

void EditorList::Shuffle(std::mt19937& random) {
    for (std::size_t i = m_list.entries.size(); i > 1; --i) {
        // The range includes i - 1 itself, so an entry may stay in place and every order stays
        // possible.
        const std::size_t j = std::uniform_int_distribution<std::size_t>(0, i - 1)(random);
        std::swap(m_list.entries[i - 1], m_list.entries[j]);
    }
    m_modified = true;
}

void EditorList::Clear() {
    m_list.entries.clear();
    m_list.tail.clear();
    m_modified = true;
}

} // namespace playlist
