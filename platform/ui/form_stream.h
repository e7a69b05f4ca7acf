#pragma once

#include "sys/exception.h"
#include "ui/property_value.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Component;

// The binary form stream: the stored form of a component tree.
//
// All numbers are little-endian.
//   stream    = signature record                   (nothing may follow)
//   signature = 'Q' 'F' 'S' '1'
//   record    = 0x52 ident(class) ident(name) property* 0x00 record* 0x00
//               properties end at the 0x00; child records follow, each
//               starting with 0x52, and the record ends at the second 0x00
//   property  = ident(property name, not empty) value
//   ident     = u8 length, then that many bytes (1..255; a component name
//               may be empty). Names are letters, digits, '_' and '.'.
//   value     = 0x01 i32                           integer
//             | 0x02 | 0x03                        false | true
//             | 0x04 ident                         enumeration identifier
//             | 0x05 ident* 0x00                   set: its element identifiers
//             | 0x06 u32 length, UTF-8 bytes       string
//             | 0x07 u32 length, bytes             binary
//             | 0x08 ident(handler)                event bound by handler name
// Records nest at most kMaxFormDepth deep.
//
// Designs store every name-shaped text as an identifier, so the reader
// takes a value by the kind of its property: an identifier also fills a
// string property and names an event's handler; an integer property takes
// its named values (colours, cursors) as identifiers, and a colour also
// "#RRGGBB" as a string.
//
// The reader parses the whole stream before it touches a component, so a
// damaged stream (truncated, unknown tag, bad length, wrong nesting, data
// after the end) changes nothing and raises FormStreamError naming the
// byte offset. Applying can still fail on a well-formed stream that does not
// fit the form (unknown property or class, a value of the wrong kind,
// a handler that is missing); then the values set so far stay set, the
// components the reader created are destroyed, and the error is raised,
// naming the component and the property.

constexpr int kMaxFormDepth = 32;

class FormStreamError : public sys::Exception {
public:
    using Exception::Exception;
};

// One parsed record.
struct FormRecord {
    std::string className;
    std::string name;
    std::vector<std::pair<std::string, PropertyValue>> properties;
    std::vector<FormRecord> children;
};

// Writes the component, its stored properties and its stream children.
std::vector<std::uint8_t> WriteForm(const Component& root);
// Parses a stream without applying it.
FormRecord ParseForm(std::span<const std::uint8_t> data);
// Reads a stream into an existing root: the root record's class must be the
// root's class; child records fill the root's components found by name, or
// new ones made through the class registry; events bind to the root's
// published handlers. Runs the after-loading step of every component read.
void ReadForm(std::span<const std::uint8_t> data, Component& root);

} // namespace ui
