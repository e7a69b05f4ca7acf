#pragma once

#include <cstdint>
#include <vector>

namespace ui {

class Form;
class MenuItem;

// The virtual-key code of F10, which selects the menu bar.
inline constexpr std::uint16_t kMenuBarKey = 0x79;

// Keyboard use of a form's main menu where no native menu provides it (the
// headless backend), as a Windows menu behaves. SelectBar (F10, or Alt
// pressed and released alone) highlights the first top-level item;
// OpenByAccelerator (Alt with a letter) opens the top-level item with that
// accelerator. While the menu is active, its owner sends it every key:
//   Down, Up     the next or previous item of the open popup; on the bar,
//                open the highlighted item's popup
//   Right        open the highlighted item's sub-menu, else the next
//                top-level item (its popup open when one was)
//   Left         close a sub-menu, else the previous top-level item
//   Return       open the highlighted item's popup, or click the item
//   a character  the item with that accelerator: the only one is opened or
//                clicked, several are highlighted in turn
//   Esc          close one popup; on the bar, end the menu
//   Alt, F10     end the menu
// Opening a popup highlights its first item. Separators and disabled items
// are never highlighted. Clicking ends the menu first, then runs
// MenuItem::Click, so a handler's error reaches the error box.
//
// The state names items by their commands and is checked against the live
// menu at every step and every query, so the menu may change while open: an
// item that was removed, disabled or made a separator loses the highlight, a
// popup whose item lost its sub-items closes, and the menu ends when its
// form goes, hides or is disabled, the form's menu is replaced, or the open
// top-level item goes.
class MenuKeyboard {
public:
    bool Active() const { return !Path().empty(); }
    // The form whose menu is active; nullptr when none is.
    Form* GetForm() const;
    // The items whose popups are open, the top-level one first (empty when
    // only the bar is selected).
    std::vector<MenuItem*> OpenItems() const;
    // The highlighted item of the deepest level (of the bar when no popup is
    // open); nullptr when there is none.
    MenuItem* Highlighted() const;

    // False, and nothing active, when the form has no menu with an item to
    // highlight or open.
    bool SelectBar(Form& form);
    bool OpenByAccelerator(Form& form, char32_t ch);
    void KeyDown(std::uint16_t key);
    void Char(char32_t ch);
    void Close();

private:
    // The live state: one entry per level, nullptr for a popup in which
    // nothing is highlighted; empty when the menu is not active.
    std::vector<MenuItem*> Resolve() const;
    // Resolve(), kept as the state.
    std::vector<MenuItem*> Path() const;
    void Store(const std::vector<MenuItem*>& path) const;
    bool Start(Form& form);
    const MenuItem& Bar() const;
    // Opens the last item's popup, or clicks the item when it has none.
    void Enter(std::vector<MenuItem*> path);
    void Choose(MenuItem& item);
    std::vector<MenuItem*> Neighbour(const std::vector<MenuItem*>& path, int direction) const;

    // Brought up to date by every look at the state, queries too.
    mutable Form* m_form = nullptr;
    mutable std::uint32_t m_bar = 0;             // the command of the menu's root item
    mutable std::vector<std::uint32_t> m_levels; // commands; 0 where nothing is highlighted
};

} // namespace ui
