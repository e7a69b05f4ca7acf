#include "window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace window {

namespace {

bool Overlaps(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two rectangles, squared (0 when they touch or overlap).
std::int64_t GapSquared(const ui::Rect& a, const ui::Rect& b) {
    std::int64_t dx =
        std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
    std::int64_t dy =
        std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

// The coordinate nearest to `at` that keeps [at, at + length) inside
// [begin, end); the start when it does not fit.
int Clamp(int at, int length, int begin, int end) {
    std::int64_t last = std::int64_t{end} - length;
    if (last < begin) return begin;
    return static_cast<int>(std::clamp<std::int64_t>(at, begin, last));
}

} // namespace

ui::Point PlaceOnScreens(const ui::Rect& saved, const std::vector<ui::Rect>& screens) {
    const ui::Point place{saved.left, saved.top};
    if (screens.empty()) return place;
    const ui::Rect* nearest = nullptr;
    std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
    for (const ui::Rect& screen : screens) {
        if (Overlaps(saved, screen)) return place;
        std::int64_t gap = GapSquared(saved, screen);
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &screen;
        }
    }
    return {Clamp(saved.left, saved.Width(), nearest->left, nearest->right),
            Clamp(saved.top, saved.Height(), nearest->top, nearest->bottom)};
}

} // namespace window
