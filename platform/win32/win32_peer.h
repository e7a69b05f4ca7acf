#pragma once

#include "ui/backend/win_peer.h"
#include "ui/input.h"

#include "win32/windows_header.h"

#include <memory>

namespace ui {

class GdiCanvas;
class GdiMemorySurface;

class WinControl;

// The peer of a windowed control: a window of the platform's own class
// that hands its input to the control's entry points and paints it through
// the model (double-buffered). Native controls subclass it.
//
// A key message as it came: plain, or the system kind (with Alt, or F10).
enum class KeyMessage { Plain, System };

// A child window takes its place among its siblings' windows from the
// model's order of children: it lies over the earlier ones and under the
// later ones, whatever order the windows were made in.
class Win32Peer : public WinPeer {
public:
    Win32Peer(WinControl& control, const CreateParams& params);
    ~Win32Peer() override;

    WinControl& Control() { return m_control; }
    HWND Window() const { return m_hwnd; }
    static Win32Peer* FromWindow(HWND window);

    void Changed(PeerChange what) override;
    void Invalidate(const Rect& area) override;
    void Update() override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    std::unique_ptr<Canvas> OpenCanvas() override;
    void* Handle() const override { return m_hwnd; }

    // Whether the model paints every window in an area of the client area
    // (client coordinates): none of them is a native control, which only
    // paints itself.
    bool PaintsAreaItself(const RECT& area) const;
    // Draws the area on the screen now, with the child windows in it as they
    // paint themselves, through one device context that does not leave the
    // children out; for an area that PaintsAreaItself.
    void DrawAreaNow(const RECT& area);

    // The window procedure's work, one case per message, each calling its
    // handler; false leaves the message to the native or default procedure.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // For native controls: makes a window of a system class and subclasses it.
    Win32Peer(WinControl& control, const CreateParams& params, const wchar_t* systemClass,
              DWORD extraStyle);
    void Attach(HWND window);
    // The native control's own procedure.
    LRESULT CallNative(UINT message, WPARAM wParam, LPARAM lParam);

    // The message handlers; true when the message goes no further.
    // WM_PAINT: ()
    bool OnPaint();
    // WM_ERASEBKGND: () -> nonzero, the paint covers the background
    bool OnEraseBackground(LRESULT& result);
    // WM_[LRM]BUTTONDOWN, WM_[LR]BUTTONDBLCLK: (button, keys, client point)
    bool OnMouseDown(MouseButton button, ShiftState shift, Point at);
    // WM_[LRM]BUTTONUP: (button, keys, client point)
    bool OnMouseUp(MouseButton button, ShiftState shift, Point at);
    // WM_MOUSEMOVE: (keys, client point)
    bool OnMouseMove(ShiftState shift, Point at);
    // WM_MOUSELEAVE: ()
    bool OnMouseLeave();
    // WM_KEYDOWN, WM_SYSKEYDOWN: (virtual key, which of the two)
    bool OnKeyDown(std::uint16_t key, KeyMessage kind);
    // WM_KEYUP, WM_SYSKEYUP: (virtual key, which of the two)
    bool OnKeyUp(std::uint16_t key, KeyMessage kind);
    // WM_CHAR: (character)
    bool OnChar(char32_t ch);
    // WM_SYSCHAR: (character typed with Alt)
    bool OnSysChar(char32_t ch);
    // WM_SYSCOMMAND: (command, its character for SC_KEYMENU)
    bool OnSysCommand(WPARAM command, LPARAM lParam);
    // WM_SETFOCUS: ()
    bool OnSetFocus();
    // WM_CAPTURECHANGED: (the window that takes the capture)
    bool OnCaptureChanged(HWND taker);
    // WM_SETCURSOR: (window under the pointer, hit-test code) -> TRUE when set
    bool OnSetCursor(HWND window, UINT hitTest, LRESULT& result);
    // WM_CLOSE: ()
    bool OnClose();
    // WM_ACTIVATE: (WA_ACTIVE, WA_CLICKACTIVE or WA_INACTIVE)
    bool OnActivate(UINT state);
    // WM_MOVE: ()
    bool OnMove();
    // WM_COMMAND: (notification code, menu command, the child that notifies)
    bool OnCommand(WORD code, WORD command, HWND child);
    // WM_DRAWITEM: (the item to draw) -> TRUE
    bool OnDrawItem(const DRAWITEMSTRUCT& item, LRESULT& result);
    // WM_CTLCOLORLISTBOX, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC: (dc, child) -> brush
    bool OnControlColor(HDC dc, HWND child, LRESULT& result);

    // Whether the native control sees the mouse after the model has had it.
    virtual bool NativeTakesMouse() const { return m_native; }
    // The peer whose colours a child window of this one takes.
    virtual Win32Peer* ColorSource(HWND child) { return FromWindow(child); }
    // Notifications the parent window receives for this child.
    virtual bool Command(WORD /*code*/) { return false; }
    virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
    // Puts the window among its siblings' windows in the model's order.
    void PlaceInSiblingOrder();
    bool m_native = false;

private:
    void Create(const CreateParams& params, const wchar_t* className, DWORD extraStyle);
    void MirrorBounds();
    // A child's move, its size kept, drawn by the parent at once (see
    // MoveDrawing); false when it is left to the window system.
    bool MoveDrawnAtOnce(const RECT& now, const Rect& next);
    // Whether this window and every child window of it paints through the
    // model.
    bool PaintsTreeItself() const;
    // Paints the model's picture of the window and its child windows into
    // the off-screen surface.
    GdiCanvas& PaintedSurface(int width, int height, bool withChildWindows);
    void MirrorVisible();
    void MirrorText();
    void MirrorIcon();
    void BringFormToFront();
    void RebuildMenu();
    friend LRESULT CALLBACK PeerProc(HWND, UINT, WPARAM, LPARAM);

    WinControl& m_control;
    HWND m_hwnd = nullptr;
    WNDPROC m_nativeProc = nullptr;
    HMENU m_menu = nullptr;
    HICON m_icon = nullptr;
    // The off-screen picture a paint draws into, kept while the size stays.
    std::unique_ptr<GdiMemorySurface> m_surface;
    bool m_destroying = false;
    bool m_trackingLeave = false; // a WM_MOUSELEAVE is asked for
};

// Modifier keys of a mouse message's key state, and of the keyboard now.
ShiftState MouseShift(WPARAM keys);
ShiftState KeyboardShift();

} // namespace ui
