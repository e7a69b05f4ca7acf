#pragma once

#include "ui/component.h"
#include "ui/event.h"

#include <string>
#include <vector>

namespace ui {

class Form;
class MainMenu;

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
    // A shortcut key as a virtual-key code plus modifier bits (0: none).
    std::int32_t ShortCut() const { return m_shortCut; }
    void SetShortCut(std::int32_t shortCut) { m_shortCut = shortCut; }

    const std::vector<MenuItem*>& Items() const { return m_items; }
    MenuItem* Parent() const { return m_parent; }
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

    std::vector<Component*> StreamChildren() const override;

private:
    MenuItem m_root;
    Form* m_form = nullptr;
};

} // namespace ui
