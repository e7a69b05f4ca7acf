#pragma once

namespace ui {

// Cursor numbers: the system's shapes are negative, 0 is "the control's
// default"; positive numbers are the program's own, entered in the screen's
// cursor table.
using CursorId = int;

namespace cursors {
inline constexpr CursorId Default = 0;
inline constexpr CursorId None = -1;
inline constexpr CursorId Arrow = -2;
inline constexpr CursorId Cross = -3;
inline constexpr CursorId IBeam = -4;
inline constexpr CursorId SizeAll = -22;
inline constexpr CursorId SizeNESW = -6;
inline constexpr CursorId SizeNS = -7;
inline constexpr CursorId SizeNWSE = -8;
inline constexpr CursorId SizeWE = -9;
inline constexpr CursorId UpArrow = -10;
inline constexpr CursorId HourGlass = -11;
inline constexpr CursorId Drag = -12;
inline constexpr CursorId NoDrop = -13;
inline constexpr CursorId No = -18;
inline constexpr CursorId AppStart = -19;
inline constexpr CursorId Help = -20;
inline constexpr CursorId HandPoint = -21;
} // namespace cursors

} // namespace ui
