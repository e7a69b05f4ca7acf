/*
 * Keeps a tree of menu items in step with a form's window and finds items by command number or
 * shortcut. A change to an item's look or place climbs the parent links to the root, the one item
 * that points to its menu, and the menu passes it to the form's peer. Command lookup goes through
 * a process-wide map that items enter on construction and leave on destruction. The links between
 * items do not own them.
 */
#include "ui/main_menu.h"

#include "ui/application.h"
#include "ui/class_builder.h"
#include "ui/form.h"

#include <algorithm>
#include <map>

namespace ui {

namespace {
std::map<std::uint32_t, MenuItem*>& Commands() {
    static std::map<std::uint32_t, MenuItem*> commands;
    return commands;
}
std::uint32_t g_nextCommand = 100;

// Depth first: an item is tested before its sub-items, and its whole branch before the next
// sibling. The parent's own enabled state is not looked at.
MenuItem* FindEnabled(const MenuItem& parent, std::int32_t shortCut) {
    for (MenuItem* item : parent.Items()) {
        // A disabled item closes its sub-menu, and its shortcuts with it.
        if (!item->Enabled() || item->IsSeparator()) continue;
        if (item->ShortCut() == shortCut) return item;
        if (MenuItem* found = FindEnabled(*item, shortCut)) return found;
    }
    return nullptr;
}
} // namespace

// The 0xFF limit keeps the key out of the modifier bits. Ctrl+Shift+S: 0x53 | 0x2000 | 0x4000 =
// 0x6053.
std::int32_t MakeShortCut(std::uint16_t key, ShiftState shift) {
    if (key == 0 || key > 0xFF) return 0;
    std::int32_t code = key;
    if (shift.Has(ShiftKey::Shift)) code |= shortcut::Shift;
    if (shift.Has(ShiftKey::Ctrl)) code |= shortcut::Ctrl;
    if (shift.Has(ShiftKey::Alt)) code |= shortcut::Alt;
    return code;
}

const ClassInfo& MenuItem::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<MenuItem>("MenuItem", &Component::StaticClass())
            .String("Caption", &MenuItem::Caption, &MenuItem::SetCaption)
            .Boolean("Enabled", &MenuItem::Enabled, &MenuItem::SetEnabled)
            .Default(true)
            .Boolean("Checked", &MenuItem::Checked, &MenuItem::SetChecked)
            .Default(false)
            .Integer("ShortCut", &MenuItem::ShortCut, &MenuItem::SetShortCut)
            .Default(std::int32_t{0})
            .Event("OnClick", &MenuItem::OnClick)
            .Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

// A menu's root is an item too, so it also uses up a number.
MenuItem::MenuItem(Component* owner) : Component(owner), m_command(g_nextCommand++) {
    Commands()[m_command] = this;
}

// Sub-items are detached, not deleted, so none keeps a pointer to this item.
MenuItem::~MenuItem() {
    Commands().erase(m_command);
    for (MenuItem* item : m_items)
        item->m_parent = nullptr;
    if (m_parent) m_parent->Remove(*this);
}

void MenuItem::SetCaption(const std::string& caption) {
    m_caption = caption;
    Changed();
}

void MenuItem::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Changed();
}

void MenuItem::SetChecked(bool checked) {
    m_checked = checked;
    Changed();
}

void MenuItem::Add(MenuItem& item) {
    // Checked before the item leaves its old parent, so a throw changes neither tree.
    for (const MenuItem* p = this; p; p = p->m_parent)
        if (p == &item) throw sys::Exception("A menu item cannot hold itself");
    if (item.m_parent) item.m_parent->Remove(item);
    m_items.push_back(&item);
    item.m_parent = this;
    Changed();
}

void MenuItem::Remove(MenuItem& item) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), &item), m_items.end());
    item.m_parent = nullptr;
    // Called on this item, since the removed one no longer has a path to the menu.
    Changed();
}

MenuItem* MenuItem::FindByCommand(std::uint32_t command) {
    auto it = Commands().find(command);
    return it == Commands().end() ? nullptr : it->second;
}

void MenuItem::Click() {
    if (!m_enabled) return;
    Application::Instance().Dispatch([this] {
        if (OnClick) OnClick(*this);
    });
}

std::vector<Component*> MenuItem::StreamChildren() const {
    return {m_items.begin(), m_items.end()};
}

// Any other kind of parent is ignored and the item stays where it is.
void MenuItem::SetStreamParent(Component& parent) {
    if (auto* item = dynamic_cast<MenuItem*>(&parent)) {
        item->Add(*this);
    } else if (auto* menu = dynamic_cast<MainMenu*>(&parent)) {
        menu->Items().Add(*this);
    }
}

void MenuItem::Changed() {
    const MenuItem* top = this;
    while (top->m_parent)
        top = top->m_parent;
    if (top->m_menu) top->m_menu->Changed();
}

const ClassInfo& MainMenu::StaticClass() {
    static const ClassInfo info =
        ClassBuilder<MainMenu>("MainMenu", &Component::StaticClass()).Build();
    static const bool registered = (ClassRegistry::Register(info), true);
    (void)registered;
    return info;
}

MainMenu::MainMenu(Component* owner) : Component(owner), m_root(nullptr) {
    m_root.m_menu = this;
}

MainMenu::~MainMenu() {
    // Cut first, so that items going away below no longer report to this menu.
    m_root.m_menu = nullptr;
    if (m_form && m_form->Menu() == this) m_form->SetMenu(nullptr);
    // Runs while m_root still exists, so an item destroyed here can take itself out of it.
    DestroyComponents();
}

void MainMenu::Changed() {
    if (m_form && m_form->Menu() == this && !HasState(ComponentState::Destroying))
        if (WinPeer* peer = m_form->Peer()) peer->Changed(PeerChange::Menu);
}

MenuItem* MainMenu::FindShortCut(std::int32_t shortCut) const {
    // Items without a shortcut hold 0 and would otherwise match.
    if (shortCut == 0) return nullptr;
    return FindEnabled(m_root, shortCut);
}

// The root itself is left out; SetStreamParent puts items read back under it again.
std::vector<Component*> MainMenu::StreamChildren() const {
    return {m_root.Items().begin(), m_root.Items().end()};
}

} // namespace ui
