#pragma once

#include "ui/message_box.h"

namespace ui {

// The standard dialog button identifiers (IDOK, IDYES ...) of the modal
// results, and back; 0 and None where there is none.
int DialogButtonId(ModalResult result);
ModalResult ResultOfDialogButton(int id);

} // namespace ui
