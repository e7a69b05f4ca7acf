#pragma once

#include "quavel_player.h"
#include "scripted_decoder.h"

#include <string>

namespace test {

// Runs a space-separated list of steps on the component: open, play, pause
// (Pause(true)), resume (Pause(false)), stop, restart, close, seek
// (Seek(1500)), end (the library sets the end-of-play byte), tick
// (TimerTick), rename (StreamName := "b.mp3"), autoplay (AutoPlay := true),
// unload.
void RunSteps(TQuavelPlayer& player, ScriptedDecoder& decoder, const std::string& steps);

} // namespace test
