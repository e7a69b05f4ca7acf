#pragma once

#include "ui/canvas.h"

#include <optional>
#include <vector>

namespace ui {

// A canvas over a memory bitmap, which it does not own. Text is not drawn
// but recorded with its font, colour and position; its extent is measured
// with fixed metrics: every character is TextCharWidth(font) wide and the
// line is the font's height.
class RasterCanvas : public Canvas {
public:
    struct TextRecord {
        int x;
        int y;
        std::string text;
        Font font;
        bool opaque; // drawn on the brush's colour
        Color background;
        std::optional<Rect> clip; // only this part shows
    };

    explicit RasterCanvas(Bitmap& target) : m_target(target) {}

    Bitmap& Target() { return m_target; }
    const std::vector<TextRecord>& Texts() const { return m_texts; }
    void ClearTexts() { m_texts.clear(); }
    static int TextCharWidth(const Font& font);

    Size SurfaceSize() const override { return {m_target.Width(), m_target.Height()}; }
    void FillRect(const Rect& rect) override;
    void FrameRect(const Rect& rect) override;
    void Rectangle(const Rect& rect) override;
    void DrawFocusRect(const Rect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void TextRect(const Rect& clip, int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) override;
    void Blit(int x, int y, const Bitmap& source, const Rect& sourceRect, RasterOp op) override;
    Bitmap ReadRect(const Rect& rect) override;
    void DrawIcon(int x, int y, const Icon& icon) override;

private:
    Bitmap& m_target;
    std::vector<TextRecord> m_texts;
};

} // namespace ui
