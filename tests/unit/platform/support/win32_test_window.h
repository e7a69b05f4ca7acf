#pragma once
// Small helpers of the platform's tests on real windows under Wine.
#include "test_platform.h"

#include "ui/win_control.h"

#include "win32/windows_header.h"

namespace test {

inline HWND Hwnd(ui::WinControl& c) {
    return static_cast<HWND>(c.Handle());
}

// Lets the windows handle what waits for them, for a moment.
inline void Pump(unsigned ms = 20) {
    Platform::Get().RunFor(ms);
}

} // namespace test
