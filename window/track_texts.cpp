/*
 * Builds the display's texts with integer division, which cuts rather than rounds, and maps a
 * channel mode to a picture number.
 */
#include "track_texts.h"

#include "ui/identifiers.h"

namespace window {

std::string LengthText(std::int32_t lengthMs) {
    // 245300 leaves 5300 after 4 whole minutes, cut to 5 seconds.
    return "Len " + std::to_string(lengthMs / 60000) + ":" +
           std::to_string((lengthMs % 60000) / 1000) + " min";
}

std::string FrequencyText(std::int32_t hertz) {
    // The remainder gives one decimal: 22050 leaves 50, so "22.0KHz".
    return std::to_string(hertz / 1000) + "." + std::to_string((hertz % 1000) / 100) + "KHz";
}

std::string BitrateText(std::int32_t bitsPerSecond) {
    return std::to_string(bitsPerSecond / 1000) + "KBit/s";
}

std::string TrackLine(std::int32_t index, const std::string& entry) {
    // Widened before adding, so the largest index cannot overflow.
    return std::to_string(static_cast<std::int64_t>(index) + 1) + " " + ui::UpperCaseAscii(entry);
}

int ChannelModePicture(std::uint8_t mode) {
    switch (mode) {
    case 0:
        return 3;
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 2;
    default:
        return -1;
    }
}

} // namespace window
