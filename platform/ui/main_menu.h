#pragma once

#include "ui/component.h"
#include "ui/event.h"
#include "ui/input.h"

#include <string>
#include <vector>

namespace ui {

class Form;
class MainMenu;

// A menu shortcut as stored in the "ShortCut" property: the virtual-key code
// in the low byte and the modifiers in bits of their own above it; 0 is no
// shortcut. Ctrl+S is 0x4053, Alt+X 0x8058, Shift+F2 0x2071.
namespace shortcut {
inline constexpr std::int32_t Shift = 0x2000;
inline constexpr std::int32_t Ctrl = 0x4000;
inline constexpr std::int32_t Alt = 0x8000;
} // namespace shortcut
// The shortcut of a key with its modifiers (other held state is ignored);
// 0 for a key outside the virtual-key range or for key 0.
std::int32_t MakeShortCut(std::uint16_t key, ShiftState shift);

// One item of a menu: caption ("-" for a separator, "&" before the
// accelerator), enabled, checked, sub-items and a click event.
class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner);
    ~MenuItem() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    bool IsSeparator() const { return m_caption == "-"; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    // The shortcut key (see MakeShortCut; 0: none).
    std::int32_t ShortCut() const { return m_shortCut; }
    void SetShortCut(std::int32_t shortCut) { m_shortCut = shortCut; }

    const std::vector<MenuItem*>& Items() const { return m_items; }
    MenuItem* Parent() const { return m_parent; }
    // Appends the item, taking it from its old parent; an item cannot be
    // added to itself or below itself (sys::Exception).
    void Add(MenuItem& item);
    void Remove(MenuItem& item);
    // A number unique in the process, by which a native menu names the item.
    std::uint32_t Command() const { return m_command; }
    static MenuItem* FindByCommand(std::uint32_t command);

    // Runs OnClick (through the application's error handling).
    void Click();

    std::vector<Component*> StreamChildren() const override;
    void SetStreamParent(Component& parent) override;

    NotifyEvent OnClick;

private:
    void Changed();

    std::string m_caption;
    bool m_enabled = true;
    bool m_checked = false;
    std::int32_t m_shortCut = 0;
    std::vector<MenuItem*> m_items;
    MenuItem* m_parent = nullptr;
    MainMenu* m_menu = nullptr; // for a menu's root item
    std::uint32_t m_command;
    friend class MainMenu;
};

// A form's menu bar: the top-level items.
class MainMenu : public Component {
public:
    explicit MainMenu(Component* owner);
    ~MainMenu() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& ClassType() const override { return StaticClass(); }

    // The invisible root whose items are the bar's.
    MenuItem& Items() { return m_root; }
    const MenuItem& Items() const { return m_root; }
    Form* GetForm() const { return m_form; }
    void SetForm(Form* form) { m_form = form; }
    // Tells the form's window that the menu changed.
    void Changed();
    // The first item, in menu order, with the shortcut that is enabled and
    // sits under enabled items only; nullptr when there is none.
    MenuItem* FindShortCut(std::int32_t shortCut) const;

    std::vector<Component*> StreamChildren() const override;

private:
    MenuItem m_root;
    Form* m_form = nullptr;
};

} // namespace ui
