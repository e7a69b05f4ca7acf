/*
 * Maps slider values to pixels and back, finds step targets and tick spacing, and cuts a ruler
 * image into strips. The functions share no state, so they can be called in any order. Both
 * mappings widen to 64 bits before subtracting and round through Quotient; Saturate then brings
 * the result back to int32.
 */
#include "slider_geometry.h"

#include <algorithm>
#include <limits>

namespace slider {

namespace {

std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Quotient(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) { // floor division, so that 0 <= r < den
        q -= 1;
        r += den;
    }
    // Comparing r with den - r finds the nearer neighbour without doubling r. A tie goes to the
    // even q: 5/2 stays 2, 7/2 becomes 4, and -5/2, floored to -3, becomes -2.
    if (r > den - r || (r == den - r && (q & 1) != 0)) q += 1;
    return q;
}

} // namespace

std::int32_t RoundedQuotient(std::int64_t num, std::int64_t den) {
    return Saturate(Quotient(num, den));
}

std::int32_t OffsetAlong(std::int32_t travel, std::int32_t v, std::int32_t min, std::int32_t max) {
    std::int64_t range = std::int64_t{max} - min;
    if (travel <= 0 || range <= 0) return 0;
    return RoundedQuotient(std::int64_t{travel} * (std::int64_t{v} - min), range);
}

std::int32_t ValueAlong(std::int32_t travel, std::int32_t offset, std::int32_t min,
                        std::int32_t max, std::int32_t increment, bool smooth) {
    std::int64_t range = std::int64_t{max} - min;
    if (travel <= 0) return min;
    std::int64_t c = Quotient(std::int64_t{offset} * range, travel);
    // The division drops the remainder, so the grid line below is taken, not the nearest: travel
    // 200, offset 57, range 0 to 100 and increment 10 give 28, then 20.
    if (!smooth && increment > 0) c = increment * (c / increment);
    return Saturate(min + c);
}

std::optional<std::int32_t> StepTarget(TSliderStep step, std::int32_t value, std::int32_t min,
                                       std::int32_t max, std::int32_t increment) {
    // At least 1, so the divisions below never divide by zero; 64 bits keep the sums from
    // overflowing before Saturate.
    std::int64_t inc = std::max(increment, 1);
    switch (step) {
    case TSliderStep::skNone:
        return std::nullopt;
    case TSliderStep::skToMin:
        return min;
    case TSliderStep::skToMax:
        return max;
    case TSliderStep::skUp:
        return Saturate(inc * (value / inc) + inc);
    case TSliderStep::skDown:
        return Saturate(inc * (value / inc) - inc);
    }
    return std::nullopt;
}

std::int64_t TickMultiple(std::int32_t min, std::int32_t max, std::int32_t step,
                          std::int32_t travel) {
    std::int64_t range = std::int64_t{max} - min;
    std::int64_t s = std::max(step, 1);
    // Every value stands at the first pixel: one tick, at min.
    if (travel <= 0) return range / s + 1;
    std::int64_t k = 1;
    for (;;) {
        std::int64_t n = range / (k * s);
        std::int64_t p = n + 1;
        std::int64_t gap = p > 1 ? (travel - p) / (p - 1) : travel;
        // A gap equal to travel means a single tick, which ends the search. Range 100, step 1 and
        // travel 200 give gaps 0, 2 and 5 for k = 1, 2 and 3, so k is 3.
        if (gap >= 3 || gap == travel) return k;
        // Every k up to the last one with the same n gives the same gap.
        std::int64_t last = n > 0 ? range / (s * n) : k;
        k = std::max(k, last) + 1;
    }
}

std::vector<RulerStrip> RulerStrips(int imageLength, int edge, int targetLength) {
    std::vector<RulerStrip> strips;
    std::int64_t s = imageLength, e = edge, t = std::max(targetLength, 0);
    std::int64_t m = s - 2 * e;
    if (m <= 0) return strips;
    std::int64_t inner = t - 2 * e;
    std::int64_t count = inner / m + 1;
    // Image length 20, edge 2 and target 50 give m 16, count 3 and rest 14. The target spans 0-18,
    // 18-34 and 34-50 take source 0-18, 2-18 and 4-20, so the last strip ends on the image's far
    // edge.
    std::int64_t rest = inner % m;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t tb, te, sb;
        if (i == 0) {
            tb = 0;
            te = s - e;
            sb = 0;
        } else if (i == count - 1) {
            tb = e + i * m;
            te = tb + e + rest;
            sb = e + m - rest;
        } else {
            tb = e + i * m;
            te = tb + m;
            sb = e;
        }
        // Clipped at the target's edges; the source follows the target.
        std::int64_t cb = std::max<std::int64_t>(tb, 0), ce = std::min(te, t);
        if (ce <= cb) continue;
        sb += cb - tb;
        strips.push_back({static_cast<int>(cb), static_cast<int>(ce), static_cast<int>(sb),
                          static_cast<int>(sb + (ce - cb))});
    }
    return strips;
}

} // namespace slider
