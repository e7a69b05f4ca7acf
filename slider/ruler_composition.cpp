/*
 * Builds a ruler of the wanted length from a fixed image by copying strips along one axis.
 * RulerStrips decides which source span goes where, and the code here only turns those spans into
 * x or y.
 */
#include "ruler_composition.h"

#include "slider_geometry.h"
#include "ui/raster_ops.h"

#include <algorithm>
#include <cstdint>

namespace slider {

ui::Bitmap ComposeRulerImage(const ui::Bitmap& image, int edge, int targetLength,
                             TSliderOrientation orientation) {
    bool vertical = orientation == TSliderOrientation::soVertical;
    int length = vertical ? image.Height() : image.Width();
    int cross = vertical ? image.Width() : image.Height();
    int target = std::max(targetLength, 0);
    // Without a middle section there is nothing to repeat: no ruler.
    if (std::int64_t{length} - 2 * std::int64_t{edge} <= 0) return {};
    // At least one middle pixel is certain here: length 20 with edge 9 leaves 2, while edge 10
    // leaves 0 and has returned above.
    std::vector<RulerStrip> strips = RulerStrips(length, edge, target);

    ui::Bitmap ruler = vertical ? ui::Bitmap(cross, target) : ui::Bitmap(target, cross);
    // Strips are copied in the order given, so a later one covers an earlier one where they
    // overlap.
    for (const RulerStrip& s : strips) {
        if (vertical)
            ui::RasterBlit(ruler, 0, s.targetBegin, image, {0, s.sourceBegin, cross, s.sourceEnd},
                           ui::RasterOp::Copy);
        else
            ui::RasterBlit(ruler, s.targetBegin, 0, image, {s.sourceBegin, 0, s.sourceEnd, cross},
                           ui::RasterOp::Copy);
    }
    return ruler;
}

} // namespace slider
