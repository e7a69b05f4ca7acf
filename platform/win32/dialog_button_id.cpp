/*
 * Translates between modal results and Win32 button identifiers with two switches that mirror each
 * other, so a result added to one needs its counterpart in the other.
 */
#include "win32/dialog_button_id.h"

#include "win32/windows_header.h"

namespace ui {

int DialogButtonId(ModalResult result) {
    switch (result) {
    case ModalResult::Ok:
        return IDOK;
    case ModalResult::Cancel:
        return IDCANCEL;
    case ModalResult::Abort:
        return IDABORT;
    case ModalResult::Retry:
        return IDRETRY;
    case ModalResult::Ignore:
        return IDIGNORE;
    case ModalResult::Yes:
        return IDYES;
    case ModalResult::No:
        return IDNO;
    case ModalResult::None:
        break;
    }
    // PressDialogButton takes 0 to mean that there is nothing to press.
    return 0;
}

ModalResult ResultOfDialogButton(int id) {
    switch (id) {
    case IDOK:
        return ModalResult::Ok;
    case IDCANCEL:
        return ModalResult::Cancel;
    case IDABORT:
        return ModalResult::Abort;
    case IDRETRY:
        return ModalResult::Retry;
    case IDIGNORE:
        return ModalResult::Ignore;
    case IDYES:
        return ModalResult::Yes;
    case IDNO:
        return ModalResult::No;
    }
    // An identifier without a modal result, such as IDHELP, ends here too.
    return ModalResult::None;
}

} // namespace ui
