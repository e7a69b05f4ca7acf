/*
 * Answers questions about published classes by walking the base chain of ClassInfo records, and
 * keeps the list of registered classes by name. Both hold plain pointers, so the records must
 * outlive their use.
 */
#include "ui/class_info.h"

#include "ui/identifiers.h"

#include <vector>

namespace ui {

bool PropertyInfo::IsStored(const Component& component) const {
    switch (stored) {
    case StoredRule::Always:
        return true;
    case StoredRule::Never:
        return false;
    case StoredRule::WhenNotDefault:
        // The default must hold the same value type as the getter returns, or the two compare
        // unequal and the property is written.
        return !(get(component) == defaultValue);
    case StoredRule::WhenPredicate:
        return storedWhen(component);
    }
    return true;
}

std::vector<const PropertyInfo*> ClassInfo::AllProperties() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base)
        chain.push_back(c);
    std::vector<const PropertyInfo*> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->properties)
            all.push_back(&p);
    return all;
}

// Starts at the most derived class, so a redeclared property hides the base's; AllProperties lists
// both.
const PropertyInfo* ClassInfo::FindProperty(const std::string& propertyName) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const PropertyInfo& p : c->properties)
            if (SameText(p.name, propertyName)) return &p;
    return nullptr;
}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
    // Compares addresses, and a class counts as inheriting from itself.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

namespace {
std::vector<const ClassInfo*>& Classes() {
    static std::vector<const ClassInfo*> classes;
    return classes;
}
} // namespace

void ClassRegistry::Register(const ClassInfo& info) {
    // The reference lets a later registration replace the pointer in its slot.
    for (const ClassInfo*& c : Classes())
        if (SameText(c->name, info.name)) {
            c = &info;
            return;
        }
    Classes().push_back(&info);
}

const ClassInfo* ClassRegistry::Find(const std::string& name) {
    for (const ClassInfo* c : Classes())
        if (SameText(c->name, name)) return c;
    return nullptr;
}

} // namespace ui
