/*
 * Finds a dialog of the calling thread by its window class, copies what it shows into a snapshot
 * and presses its buttons with posted commands. FindThreadDialog runs two enumerations whose
 * callbacks write through a pointer passed as LPARAM. The snapshot's handle is what
 * PressDialogButton expects.
 */
#include "win32/dialog_probe.h"

#include "win32/dialog_button_id.h"
#include "win32/window_text.h"
#include "win32/windows_header.h"

namespace ui {

namespace {

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    return lstrcmpiW(cls, name) == 0;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    // #32770 is the system's window class for dialogs.
    if (IsWindowVisible(window) && IsClass(window, L"#32770")) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

struct Children {
    std::vector<std::string> buttons;
    std::string text;
};

BOOL CALLBACK ReadChild(HWND child, LPARAM data) {
    auto* children = reinterpret_cast<Children*>(data);
    // Statics with empty text are passed over until one has text; later ones are ignored.
    if (IsClass(child, L"Button"))
        children->buttons.push_back(WindowText(child));
    else if (IsClass(child, L"Static") && children->text.empty())
        children->text = WindowText(child);
    return TRUE;
}

} // namespace

std::optional<DialogSnapshot> FindThreadDialog() {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog) return std::nullopt;
    DialogSnapshot snapshot;
    snapshot.handle = dialog;
    snapshot.caption = WindowText(dialog);
    Children children;
    EnumChildWindows(dialog, ReadChild, reinterpret_cast<LPARAM>(&children));
    snapshot.buttons = std::move(children.buttons);
    snapshot.text = std::move(children.text);
    RECT r;
    GetWindowRect(dialog, &r);
    snapshot.bounds = {r.left, r.top, r.right, r.bottom};
    snapshot.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return snapshot;
}

void PressDialogButton(void* dialog, ModalResult result) {
    int id = DialogButtonId(result);
    if (id == 0) return;
    // Posted rather than sent, so this returns before the dialog handles the press.
    PostMessageW(static_cast<HWND>(dialog), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(static_cast<HWND>(dialog), id)));
}

} // namespace ui
