/*
 * Publishes a control's font as separate string, integer and set properties, for any control type
 * with GetFont, SetFont and ParentFont. Each getter reads one field of the current font, and each
 * setter copies the whole font, changes that field and hands the copy back through SetFont. The
 * identifier tables give names to the numeric values.
 */
#pragma once

#include "ui/class_builder.h"
#include "ui/control.h"

#include <string>
#include <utility>
#include <vector>

namespace ui {

// Identifier tables shared by the controls' published properties.
const std::vector<std::pair<std::string, std::int32_t>>& CursorIdents();
const std::vector<std::pair<std::string, std::int32_t>>& CharsetIdents();

// Publishes the font of a control as Font.Name, Font.Height, Font.Color,
// Font.Charset and Font.Style.
template <class T> void PublishFont(ClassBuilder<T>& b) {
    // The Stored condition, repeated on each font property, keeps a font taken from the parent out
    // of the stored form.
    b.String(
         "Font.Name", [](const T& c) { return c.GetFont().name; },
         [](T& c, const std::string& v) {
             // Going through SetFont with a full copy keeps the other fields and lets the control
             // react to the change.
             Font f = c.GetFont();
             f.name = v;
             c.SetFont(f);
         })
        .Stored([](const T& c) { return !c.ParentFont(); });
    b.Integer(
         "Font.Height", [](const T& c) { return c.GetFont().height; },
         [](T& c, std::int32_t v) {
             Font f = c.GetFont();
             // The sign is dropped, so -13 and 13 both give a height of 13.
             f.height = v < 0 ? -v : v;
             c.SetFont(f);
         })
        .Stored([](const T& c) { return !c.ParentFont(); });
    b.Integer(
         "Font.Color", [](const T& c) { return c.GetFont().color.ToInt(); },
         [](T& c, std::int32_t v) {
             Font f = c.GetFont();
             f.color = Color::FromInt(v);
             c.SetFont(f);
         })
        .Colors()
        .Stored([](const T& c) { return !c.ParentFont(); });
    b.Integer(
         "Font.Charset", [](const T& c) { return static_cast<int>(c.GetFont().charset); },
         [](T& c, std::int32_t v) {
             Font f = c.GetFont();
             f.charset = static_cast<FontCharset>(v);
             c.SetFont(f);
         })
        .Idents(CharsetIdents())
        .Stored([](const T& c) { return !c.ParentFont(); });
    b.Set(
         "Font.Style", {"Bold", "Italic", "Underline", "StrikeOut"},
         [](const T& c) { return static_cast<std::uint32_t>(c.GetFont().style); },
         [](T& c, std::uint32_t v) {
             Font f = c.GetFont();
             f.style = static_cast<std::uint8_t>(v);
             c.SetFont(f);
         })
        .Stored([](const T& c) { return !c.ParentFont(); });
}

} // namespace ui
