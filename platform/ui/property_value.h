/*
 * Defines the value types of published properties and tells which kind a value holds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace ui {

// The typed values a published property takes in a form stream.
enum class ValueKind { Integer, Boolean, Enumeration, Set, String, Binary, Event };

// A type of its own, as are SetValue and EventBinding, so the variant can tell an identifier from
// a plain string.
struct EnumIdent {
    std::string name;
    bool operator==(const EnumIdent&) const = default;
};
struct SetValue {
    std::vector<std::string> names;
    bool operator==(const SetValue&) const = default;
};
struct EventBinding {
    std::string handler;
    bool operator==(const EventBinding&) const = default;
};
using Binary = std::vector<std::uint8_t>;

using PropertyValue =
    std::variant<std::int32_t, bool, EnumIdent, SetValue, std::string, Binary, EventBinding>;

// Relies on ValueKind listing its kinds in the order of the variant's alternatives: a bool has
// index 1, which is Boolean. Extend both at the same place.
inline ValueKind KindOf(const PropertyValue& value) {
    return static_cast<ValueKind>(value.index());
}

} // namespace ui
