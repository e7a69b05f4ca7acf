#pragma once

#include "ui/geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class Canvas;

// What part of a windowed control's state changed; the peer reads the new
// state from its control and mirrors it.
enum class PeerChange {
    Bounds,
    Visible,
    Enabled,
    Text,
    Color,
    Font,
    Cursor,
    Items,      // list and combo box rows, menu items
    Selection,  // list box selection, combo box item index
    TopRow,     // list box scroll position
    ItemHeight, // list and combo box row height
    Default,    // a button became or stopped being the default one
    Menu,       // a form's main menu
    Icon,       // a form's icon
    ZOrder,     // a form brought to the front
    DropDown,   // a combo box's list opened or closed
};

// Window styles a control asks for when its window is made; the
// creation-parameters hook of a control may change them.
enum class WindowStyle : std::uint32_t {
    Border = 1,      // a one-pixel frame
    ClientEdge = 2,  // a sunken two-pixel edge
    Caption = 4,     // a title bar
    SizeBorder = 8,  // a sizing frame
    SystemMenu = 16, // the close box and window menu
    MinimizeBox = 32,
    MaximizeBox = 64,
    ToolWindow = 128, // a small title bar, no taskbar button
    DialogFrame = 256,
    TabStop = 512,
};

struct CreateParams {
    std::uint32_t style = 0;
    std::string caption;
    bool Has(WindowStyle s) const { return (style & static_cast<std::uint32_t>(s)) != 0; }
    void Add(WindowStyle s) { style |= static_cast<std::uint32_t>(s); }
    void Remove(WindowStyle s) { style &= ~static_cast<std::uint32_t>(s); }
};

// Frame widths around a window's client area.
struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Insets&) const = default;
};

// The backend's side of one windowed control: a real window (win32) or a
// record of one (headless). Made by the window system when the control's
// window is first needed, destroyed with the control. The model's state is
// the truth: the control calls Changed after each change and the peer
// mirrors it; input and native notifications come back as plain calls on
// the control, all named Window plus what happened (WindowMouseDown,
// WindowPaint, WindowSelectionChanged, WindowClicked, WindowActivated).
class WinPeer {
public:
    virtual ~WinPeer() = default;
    virtual void Changed(PeerChange what) = 0;
    // Marks an area of the client area (control coordinates) for repainting.
    virtual void Invalidate(const Rect& area) = 0;
    // Paints what waits to be painted, now.
    virtual void Update() = 0;
    virtual void SetFocus() = 0;
    virtual void SetCapture(bool capture) = 0;
    // A canvas on the window outside of painting; what is drawn stays until
    // the next paint of that area.
    virtual std::unique_ptr<Canvas> OpenCanvas() = 0;
    // The native handle (an HWND), or nullptr.
    virtual void* Handle() const = 0;
};

} // namespace ui
