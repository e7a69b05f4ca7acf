#pragma once

#include "sys/exception.h"
#include "ui/class_info.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

class PropertyFiler;

enum class ComponentState : std::uint8_t {
    Loading = 1,    // between the start of reading a form and its after-loading step
    Reading = 2,    // while the form reader sets its properties
    Designing = 4,  // at design time (never set by this program itself)
    Destroying = 8, // from the start of destruction
};

enum class Operation { Insert, Remove };

// Raised for an invalid or duplicate component name.
class ComponentError : public sys::Exception {
public:
    using Exception::Exception;
};

// The component base: an owner that destroys what it owns (the last created
// first), a name unique among its owner's components, states, the
// after-loading step and notifications.
//
// A component created with an owner belongs to it; delete it directly or
// let the owner go. Owners get Notification(child, Remove) when an owned
// component goes away and (child, Insert) when one arrives. The component
// passed with Remove is already being destroyed: use its identity only.
// Components that asked through FreeNotification get the Remove call too.
// A derived class that needs its owned components gone while it is still
// whole calls DestroyComponents() from its own destructor.
class Component {
public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& ClassType() const { return StaticClass(); }

    Component* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    // Empty, or an identifier unique (ignoring case) among the owner's
    // components; otherwise ComponentError.
    void SetName(const std::string& name);

    const std::vector<Component*>& Components() const { return m_components; }
    Component* FindComponent(const std::string& name) const;
    void InsertComponent(Component& component);
    void RemoveComponent(Component& component);
    void DestroyComponents();

    bool HasState(ComponentState state) const {
        return (m_state & static_cast<std::uint8_t>(state)) != 0;
    }
    void SetState(ComponentState state) { m_state |= static_cast<std::uint8_t>(state); }
    void ClearState(ComponentState state) { m_state &= ~static_cast<std::uint8_t>(state); }

    // The after-loading step, run once a form stream has been read into the
    // component; Loading is already clear.
    virtual void Loaded() {}
    virtual void Notification(Component& component, Operation operation);
    // Asks for a Remove notification when `other` goes away.
    void FreeNotification(Component& other);
    void RemoveFreeNotification(Component& other);

    // Defined (non-published) stored properties, such as binary data.
    virtual void DefineProperties(PropertyFiler&) {}
    // The components written as child records of this one; by default its
    // owned components.
    virtual std::vector<Component*> StreamChildren() const { return m_components; }
    // Called by the form reader for a child record read inside `parent`'s.
    virtual void SetStreamParent(Component& /*parent*/) {}

    // Event handlers that a form stream may bind by name.
    template <class Sig> void PublishHandler(const std::string& name, std::function<Sig> handler) {
        m_handlers[Key(name)] = std::move(handler);
    }
    template <class Sig> const std::function<Sig>* FindHandler(const std::string& name) const {
        auto it = m_handlers.find(Key(name));
        return it == m_handlers.end() ? nullptr : std::any_cast<std::function<Sig>>(&it->second);
    }

private:
    static std::string Key(const std::string& name);
    void NotifyRemoval();

    Component* m_owner = nullptr;
    std::string m_name;
    std::vector<Component*> m_components;
    std::vector<Component*> m_freeNotifies;
    std::uint8_t m_state = 0;
    std::map<std::string, std::any> m_handlers;
};

} // namespace ui
