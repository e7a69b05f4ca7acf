#pragma once

#include "headless/headless_peer.h"
#include "ui/input.h"

#include <cstdint>

namespace ui {

// What the peers of native controls share: the native control's share of
// input. After the model has had an input event, HeadlessInput hands it
// here, and the peer does what the native control would (a button clicks
// on release, a list box moves its selection with the arrow keys, a combo
// box edits its text) and reports it to the model as the native control's
// notification would. By default a native control does nothing more.
class HeadlessNativePeer : public HeadlessPeer {
public:
    using HeadlessPeer::HeadlessPeer;

    virtual void NativeMouseDown(MouseButton /*button*/, Point /*at*/) {}
    virtual void NativeMouseUp(MouseButton /*button*/, Point /*at*/) {}
    virtual void NativeKeyDown(std::uint16_t /*key*/, ShiftState /*shift*/) {}
    virtual void NativeChar(char32_t /*ch*/) {}
};

} // namespace ui
