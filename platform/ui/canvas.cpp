/*
 * Copies between canvases through a temporary bitmap, so overlapping areas of one canvas work too;
 * an empty or inverted rectangle copies nothing.
 */
#include "ui/canvas.h"

#include <algorithm>

namespace ui {

void Canvas::CopyRect(const Rect& target, Canvas& source, const Rect& sourceRect) {
    int w = std::min(target.Width(), sourceRect.Width());
    int h = std::min(target.Height(), sourceRect.Height());
    if (w <= 0 || h <= 0) return;
    Bitmap area = source.ReadRect(Rect::FromSize(sourceRect.left, sourceRect.top, w, h));
    Blit(target.left, target.top, area, {0, 0, w, h}, RasterOp::Copy);
}

} // namespace ui
