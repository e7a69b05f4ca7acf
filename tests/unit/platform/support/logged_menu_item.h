#pragma once
// Menu items for the menu tests: each click writes the item's caption to a log.
#include "ui/component.h"
#include "ui/main_menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// A new item owned by `owner`, added to `parent`.
inline ui::MenuItem* AddLoggedItem(ui::Component* owner, ui::MenuItem& parent,
                                   const std::string& caption, std::int32_t shortCut,
                                   std::vector<std::string>& log) {
    auto* item = new ui::MenuItem(owner);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->OnClick = [&log](ui::Component& sender) {
        log.push_back(static_cast<ui::MenuItem&>(sender).Caption());
    };
    parent.Add(*item);
    return item;
}

} // namespace test
