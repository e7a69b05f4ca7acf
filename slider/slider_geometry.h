#pragma once

#include "slider_types.h"

#include <cstdint>
#include <optional>
#include <vector>

// The arithmetic of the slider, apart from any window: value and pixel,
// the stepping grid, the tick spacing and the strips of a composed ruler.
namespace slider {

// num / den rounded to the nearest integer, an exact half to the even
// neighbour; den must be positive. The result saturates at the int32 range.
std::int32_t RoundedQuotient(std::int64_t num, std::int64_t den);

// The pixel offset along a travel of `travel` pixels of value v in
// [min, max]: travel * (v - min) / (max - min), rounded. 0 when the travel
// or the range is not positive.
std::int32_t OffsetAlong(std::int32_t travel, std::int32_t v, std::int32_t min, std::int32_t max);

// The value at `offset` pixels along the travel: min + offset * (max - min) /
// travel rounded, then (unless smooth) cut down to a multiple of increment
// counted from min. min when the travel is not positive.
std::int32_t ValueAlong(std::int32_t travel, std::int32_t offset, std::int32_t min,
                        std::int32_t max, std::int32_t increment, bool smooth);

// The value a step asks for from `value`, before the slider clamps it: the
// ends, or the next multiple of increment (counted from 0) up or down;
// nullopt for skNone.
std::optional<std::int32_t> StepTarget(TSliderStep step, std::int32_t value, std::int32_t min,
                                       std::int32_t max, std::int32_t increment);

// The smallest multiple k of step whose ticks over [min, max] along the
// travel leave at least 3 free pixels between them (or that leaves a single
// tick). A travel of 0 or less gives a k whose k * step exceeds the range:
// the single tick at min.
std::int64_t TickMultiple(std::int32_t min, std::int32_t max, std::int32_t step,
                          std::int32_t travel);

// One copy of a ruler composition, along the slider's length: the target
// span [targetBegin, targetEnd) takes the image's span [sourceBegin, sourceEnd).
struct RulerStrip {
    int targetBegin;
    int targetEnd;
    int sourceBegin;
    int sourceEnd;
    bool operator==(const RulerStrip&) const = default;
};

// The strips that stretch a ruler image of `imageLength` pixels with ends of
// `edge` pixels to `targetLength` pixels by repeating its middle section.
// Empty when the middle section has no pixels or nothing fits.
std::vector<RulerStrip> RulerStrips(int imageLength, int edge, int targetLength);

} // namespace slider
