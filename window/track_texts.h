#pragma once

#include <cstdint>
#include <string>

namespace window {

// The texts of the player window's display, plain decimal numbers without
// leading zeros and without a blank before the units:
// LengthText(245300) "Len 4:5 min", FrequencyText(44100) "44.1KHz",
// BitrateText(128000) "128KBit/s".
std::string LengthText(std::int32_t lengthMs);
std::string FrequencyText(std::int32_t hertz);
std::string BitrateText(std::int32_t bitsPerSecond);
// The track line: the entry's number counted from 1, a blank, and the entry
// upper-cased (a to z only): "1 SONG.MP3".
std::string TrackLine(std::int32_t index, const std::string& entry);

// The channel-mode picture for a mode's low 8 bits: 0 stereo Image3, 1 joint
// stereo Image4, 2 dual channel Image5, 3 single channel Image2; -1 for any
// other mode (the pictures stay as they are). Answers the picture's number.
int ChannelModePicture(std::uint8_t mode);

} // namespace window
