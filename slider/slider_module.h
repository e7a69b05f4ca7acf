#pragma once

#include "ui/cursors.h"

// The slider module's start-up: what it enters into the platform once per
// load of the module.
namespace slider {

// The thumb's hand cursor in the screen's cursor table.
inline constexpr ui::CursorId kSliderHandCursor = 14000;

// Loads the cursor resource "AD_HAND" and enters it in the screen's cursor
// table as kSliderHandCursor (a missing resource enters nothing). Call it
// once the platform's backend is installed and before any window exists:
// the library's start-up does, and so do tests that look at the cursor.
// Calling it again enters the same picture again.
void RegisterSliderCursors();

// Makes TSlider and TSliderThumb known to the form reader, so that designs
// can name them; safe to call more than once.
void RegisterSliderClasses();

// Both of the above: the whole start-up step.
void StartSliderModule();

} // namespace slider
