/*
 * Links components into an ownership tree and tells the rest of the tree when one arrives or goes.
 * Each link is kept at both ends: the owner lists the child while the child points back, and two
 * components joined by FreeNotification list each other. Destruction relies on this, since a dying
 * component uses its own lists and pointer to take itself out of everyone else's. Names are
 * checked against the owner's list both when a name is set and when a named component is inserted.
 */
#include "ui/component.h"

#include "ui/class_builder.h"
#include "ui/identifiers.h"

#include <algorithm>

namespace ui {

namespace {
void Erase(std::vector<Component*>& list, Component* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

const ClassInfo& Component::StaticClass() {
    static const ClassInfo info = ClassBuilder<Component>("Component", nullptr).Build();
    return info;
}

Component::Component(Component* owner) {
    if (owner) owner->InsertComponent(*this);
}

// The order matters: partners from FreeNotification hear first, then the owned components go, and
// the owner is told last.
Component::~Component() {
    SetState(ComponentState::Destroying);
    NotifyRemoval();
    DestroyComponents();
    if (m_owner) m_owner->RemoveComponent(*this);
}

void Component::SetName(const std::string& name) {
    if (name == m_name) return;
    if (!name.empty() && !IsValidIdent(name))
        throw ComponentError("'" + name + "' is not a valid component name");
    if (!name.empty() && m_owner) {
        Component* other = m_owner->FindComponent(name);
        // The search ignores case, so changing "ok" to "OK" finds this component itself, which
        // must not count as a duplicate.
        if (other && other != this)
            throw ComponentError("A component named " + name + " already exists");
    }
    m_name = name;
}

Component* Component::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Component* c : m_components)
        if (SameText(c->m_name, name)) return c;
    return nullptr;
}

void Component::InsertComponent(Component& component) {
    // Inserting a component again under its present owner moves it to the end of the list, so it
    // becomes the first to be destroyed.
    if (component.m_owner) component.m_owner->RemoveComponent(component);
    if (!component.m_name.empty() && FindComponent(component.m_name))
        throw ComponentError("A component named " + component.m_name + " already exists");
    m_components.push_back(&component);
    component.m_owner = this;
    Notification(component, Operation::Insert);
}

void Component::RemoveComponent(Component& component) {
    if (component.m_owner != this) return;
    Erase(m_components, &component);
    component.m_owner = nullptr;
    Notification(component, Operation::Remove);
}

void Component::DestroyComponents() {
    // The loop ends because each child's destructor calls RemoveComponent here, which shortens the
    // list.
    while (!m_components.empty())
        delete m_components.back();
}

void Component::Notification(Component& component, Operation operation) {
    if (operation == Operation::Remove) RemoveFreeNotification(component);
    // Siblings learn of arrivals and departures as well, so that references
    // between components of one owner can be dropped in time.
    std::vector<Component*> owned = m_components;
    for (Component* c : owned)
        if (c != &component) c->Notification(component, operation);
}

void Component::FreeNotification(Component& other) {
    if (&other == this) return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), &other) == m_freeNotifies.end())
        m_freeNotifies.push_back(&other);
    if (std::find(other.m_freeNotifies.begin(), other.m_freeNotifies.end(), this) ==
        other.m_freeNotifies.end())
        other.m_freeNotifies.push_back(this);
}

void Component::RemoveFreeNotification(Component& other) {
    Erase(m_freeNotifies, &other);
    Erase(other.m_freeNotifies, this);
}

void Component::NotifyRemoval() {
    while (!m_freeNotifies.empty()) {
        Component* other = m_freeNotifies.back();
        // The link is cut on both sides before the call, so the partner's handler finds no trace
        // of it.
        m_freeNotifies.pop_back();
        Erase(other->m_freeNotifies, this);
        other->Notification(*this, Operation::Remove);
    }
}

std::string Component::Key(const std::string& name) {
    return UpperCaseAscii(name);
}

} // namespace ui
