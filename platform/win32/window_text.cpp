/*
 * Asks for the length, then copies the text and narrows it.
 */
#include "win32/window_text.h"

#include "win32/wide_text.h"

namespace ui {

std::string WindowText(HWND window) {
    int n = GetWindowTextLengthW(window);
    if (n <= 0) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    // The copied count replaces the first, which may be larger than the text.
    n = GetWindowTextW(window, text.data(), n + 1);
    return sys::Narrow(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

} // namespace ui
