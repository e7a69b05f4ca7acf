#pragma once

#include "ui/backend/win_peer.h"

#include "win32/windows_header.h"

namespace ui {

// The window styles (style, extended style) for a control's creation
// parameters; child windows get WS_CHILD.
struct Win32Styles {
    DWORD style = 0;
    DWORD exStyle = 0;
};
enum class WindowLevel { TopLevel, Child };
// Sunken: a sunken edge even where the parameters ask for none.
enum class ClientEdge { AsAsked, Sunken };
Win32Styles StylesFor(const CreateParams& params, WindowLevel level, ClientEdge edge);

} // namespace ui
