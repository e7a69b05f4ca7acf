/*
 * Ends a window by the route its owning thread allows: direct destruction or a posted close.
 */
#include "win32/window_release.h"

#include "win32/windows_header.h"

namespace ui {

void ReleaseWindow(void* handle) {
    HWND window = static_cast<HWND>(handle);
    if (!IsWindow(window)) return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        DestroyWindow(window);
        return;
    }
    // The procedure is swapped before posting, so WM_CLOSE reaches DefWindowProcW, which destroys
    // the window.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    PostMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace ui
