/*
 * Converts between a list of items and one text; an item that itself holds a line break comes back
 * as several.
 */
#include "ui/items_text.h"

namespace ui {

std::string ItemsToText(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += item + "\n";
    return text;
}

std::vector<std::string> ItemsFromText(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        items.push_back(text.substr(start, end - start));
        start = end + 1;
        // Skips the LF of a CR LF pair; otherwise "a\r\nb" would give an empty item between a and
        // b.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return items;
}

} // namespace ui
