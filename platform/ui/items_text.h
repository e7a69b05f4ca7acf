#pragma once

#include <string>
#include <vector>

namespace ui {

// The text form of a list of items, as a list box's and a combo box's
// Items.Text: every item followed by a line feed. Reading cuts the text
// into lines at CR LF, at a CR alone and at a LF alone; an empty line is an
// empty item, and a line end after the last line adds none.
std::string ItemsToText(const std::vector<std::string>& items);
std::vector<std::string> ItemsFromText(const std::string& text);

} // namespace ui
