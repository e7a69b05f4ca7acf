#pragma once

#include "ui/backend/win_peer.h"
#include "ui/cursors.h"
#include "ui/file_dialog_request.h"
#include "ui/font.h"
#include "ui/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Icon;
class WinControl;

// Whether a top-level window shows a main menu's bar.
enum class MenuBar { None, Shown };

// The windowing half of the backend contract: peers for windowed controls,
// the screen's metrics and pointer, cursors, hint windows and the standard
// file dialogs. Reached through Backend::Windows(); every call comes from
// the UI thread.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Makes the peer of a control whose parent's peer exists already (or of
    // a top-level form); the peer shows the control's current state.
    virtual std::unique_ptr<WinPeer> CreatePeer(WinControl& control,
                                                const CreateParams& params) = 0;
    // The frame around the client area of a top-level window of that style,
    // a main menu's bar included when it shows one.
    virtual Insets FrameInsets(const CreateParams& params, MenuBar menu) = 0;

    // The extent of a line of text in a font, as the window's canvas
    // would measure it.
    virtual Size MeasureText(const Font& font, const std::string& text) = 0;

    virtual Size ScreenSize() = 0;
    // The screens' rectangles on the desktop, the primary one first.
    virtual std::vector<Rect> MonitorRects() = 0;
    virtual int ScreenPixelsPerInch() = 0;
    virtual Point CursorPos() = 0;
    // Shows a cursor: one of the system's shapes, or the given picture for
    // a program's own number.
    virtual void ShowCursor(CursorId number, const Icon* picture) = 0;
    // A hint window with the text, its top-left corner at a screen point;
    // an empty text hides it.
    virtual void ShowHint(const std::string& text, Point at) = 0;

    // Enables or disables a window that is not a control of this program
    // (the application object's owner window while a form is modal).
    virtual void EnableForeignWindow(std::uintptr_t handle, bool enabled) = 0;
    // The visible, enabled top-level windows of the calling thread that
    // belong to no control of this program (a host's own windows): a modal
    // form disables them while it runs.
    virtual std::vector<std::uintptr_t> ForeignThreadWindows() = 0;

    // Runs a modal file dialog; nullopt when the user cancels.
    virtual std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) = 0;
};

} // namespace ui
