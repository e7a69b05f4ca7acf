#pragma once

#include "ui/property_value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Component;

// When a published property is written to a form stream.
enum class StoredRule { Always, Never, WhenNotDefault, WhenPredicate };

// One published property. Get and Set work on the stream's typed values;
// Set may refuse a value silently (the property setters' own rules) and
// throws only for values of the wrong kind. For an event, Set receives the
// handler name and binds it through the root component's handler table.
struct PropertyInfo {
    std::string name;
    ValueKind kind = ValueKind::Integer;
    std::function<PropertyValue(const Component&)> get;
    std::function<void(Component&, const PropertyValue&, Component& root)> set;
    StoredRule stored = StoredRule::Always;
    PropertyValue defaultValue;
    std::function<bool(const Component&)> storedWhen;
    // Enumeration identifiers by ordinal; for a set, the element names by bit.
    std::vector<std::string> names;
    // Optional identifiers for integer values (colours, cursors).
    std::vector<std::pair<std::string, std::int32_t>> integerIdents;
    // Optional text form of an integer value besides its identifiers (a
    // colour's "#RRGGBB"); nothing for text it does not take.
    std::function<std::optional<std::int32_t>(const std::string&)> integerFromText;

    bool IsStored(const Component& component) const;
};

// A class's published interface: its name, its base, its own properties in
// declaration order, and a factory for the class registry.
struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::vector<PropertyInfo> properties;
    std::function<Component*(Component* owner)> create;

    // All properties, the base's first, in declaration order.
    std::vector<const PropertyInfo*> AllProperties() const;
    const PropertyInfo* FindProperty(const std::string& name) const;
    bool InheritsFrom(const ClassInfo& other) const;
};

// Classes known by name to the form reader. A class is registered with a
// ClassInfo that lives as long as the program (a function-local static),
// normally when its StaticClass() is first called.
class ClassRegistry {
public:
    static void Register(const ClassInfo& info);
    // nullptr when no class of that name (letter case ignored) is registered.
    static const ClassInfo* Find(const std::string& name);
};

} // namespace ui
