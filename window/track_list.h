#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

// What the player window plays: the entries of a list in its folder, or one
// file alone, and the current entry. Entries are kept as stored; PathOf is
// the one place an entry becomes the path played. The combo box edit1 shows
// these entries and is not their store.
//
//     TrackList t;
//     t.OpenList({"a.mp3", "d:\\b.mp3"}, "c:\\music\\");
//     t.PathOf(0) == "c:\\music\\a.mp3";  t.PathOf(1) == "d:\\b.mp3"
//     t.Advance() == Step::Next;           t.Index() == 1
//     t.Advance() == Step::EndOfList;      t.Index() == 0
class TrackList {
public:
    enum class Step {
        Alone,     // not a list: the one file stays current
        Next,      // the following entry became current
        EndOfList, // the last entry was played; entry 0 is current again
    };

    // Plays through `entries`, named from `folder` (with its trailing "\"),
    // from entry 0.
    void OpenList(std::vector<std::string> entries, std::string folder);
    // Plays the file `path` alone: its one entry is its upper-cased file
    // name, in its folder.
    void OpenFile(const std::string& path);
    // Whether the window plays through the list; the entries stay as they
    // are.
    void SetListMode(bool on) { m_listMode = on; }

    bool ListMode() const { return m_listMode; }
    const std::vector<std::string>& Entries() const { return m_entries; }
    std::int32_t Count() const { return static_cast<std::int32_t>(m_entries.size()); }
    std::int32_t Index() const { return m_index; }
    // The list's folder, with its trailing "\"; the folder of the file
    // played alone.
    const std::string& Folder() const { return m_folder; }

    // Entry `index` as stored; empty outside the list.
    std::string Entry(std::int32_t index) const;
    // The path played for an entry: the entry itself when it names a file by
    // itself, else the folder followed by the entry.
    std::string PathOf(const std::string& entry) const;
    std::string PathOf(std::int32_t index) const { return PathOf(Entry(index)); }

    void Select(std::int32_t index) { m_index = index; }
    // The step after the current entry has played.
    Step Advance();

private:
    std::vector<std::string> m_entries;
    std::string m_folder;
    std::int32_t m_index = 0;
    bool m_listMode = false;
};

} // namespace window
