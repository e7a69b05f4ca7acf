#pragma once

#include "ui/backend/win_peer.h"

#include <memory>

namespace ui {

class WinControl;

// The peer of a control that Windows has natively (list box, combo box,
// push button), or nullptr for any other control.
std::unique_ptr<WinPeer> CreateNativePeer(WinControl& control, const CreateParams& params);

} // namespace ui
