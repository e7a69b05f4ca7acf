#pragma once

#include "list_content.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace playlist {

// The list the playlist editor edits, apart from the list box that shows it
// (row i shows Rows()[i]): the entries with what their file keeps beside
// them, and whether it changed since it was last opened or saved. Rows are
// chosen by their indices, in ascending order.
//
//     rows a b c d e, selected {1, 3} (b, d):
//     MoveSelected({1, 3}, 0)  gives  b d a c e
//     MoveSelected({1, 3}, 5)  gives  a c e b d
//     MoveSelected({1, 3}, 3)  gives  a c b d e   (before d, which moves too)
class EditorList {
public:
    const ListContent& Content() const { return m_list; }
    // For a read that appends to the list as it goes.
    ListContent& Content() { return m_list; }
    void Replace(ListContent list) { m_list = std::move(list); }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    std::int32_t Count() const { return static_cast<std::int32_t>(m_list.entries.size()); }
    // What the rows show: each entry's display name.
    std::vector<std::string> Rows() const;
    // The entries' texts, as their lists name them.
    std::vector<std::string> Texts() const;

    // Inserts the entries before row `index` (-1: at the end) and returns
    // the index after the last of them.
    std::int32_t InsertAt(std::int32_t index, std::vector<ListEntry> entries);
    void RemoveSelected(const std::vector<std::int32_t>& selected);
    // Moves the selected rows, in their order, before row `target` (-1 as
    // 0, Count() for after the last). A list of fewer than two rows stays.
    void MoveSelected(const std::vector<std::int32_t>& selected, std::int32_t target);
    // Every order equally likely (Fisher-Yates) with draws from `random`.
    void Shuffle(std::mt19937& random);
    // No entries and nothing after them; the header and encoding stay.
    void Clear();

private:
    ListContent m_list;
    bool m_modified = false;
};

} // namespace playlist
