#pragma once

#include "ui/geometry.h"
#include "ui/message_box.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

// What a standard dialog of this thread (a message box) shows, for
// automation and tests that run inside its modal loop.
struct DialogSnapshot {
    void* handle = nullptr;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons; // captions, in the dialog's order
    Rect bounds;                      // in screen pixels
    Size screen;
};

// The first visible standard dialog of the calling thread, if any.
std::optional<DialogSnapshot> FindThreadDialog();
// Presses the dialog's button with this result, ending the box.
void PressDialogButton(void* dialog, ModalResult result);

} // namespace ui
