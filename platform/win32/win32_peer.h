#pragma once

#include "ui/backend/win_peer.h"

#include "win32/windows_header.h"

#include <memory>

namespace ui {

class GdiMemorySurface;

class WinControl;

// The peer of a windowed control: a window of the platform's own class
// that hands its input to the control's entry points and paints it through
// the model (double-buffered). Native controls subclass it.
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

    // The window procedure's work; false leaves the message to the default.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // For native controls: makes a window of a system class and subclasses it.
    Win32Peer(WinControl& control, const CreateParams& params, const wchar_t* systemClass,
              DWORD extraStyle);
    void Attach(HWND window);
    // The native control's own procedure.
    LRESULT CallNative(UINT message, WPARAM wParam, LPARAM lParam);
    // Notifications the parent window receives for this child.
    virtual bool Command(WORD /*code*/) { return false; }
    virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
    bool m_native = false;

private:
    void Create(const CreateParams& params, const wchar_t* className, DWORD extraStyle);
    void Paint();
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

} // namespace ui
