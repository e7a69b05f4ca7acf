/*
 * Plain integer point, size and rectangle values, compared field by field, with basic rectangle
 * arithmetic.
 */
#pragma once

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Left and top inside, right and bottom outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Inverted edges count as empty too; Width() or Height() is then negative.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // FromSize(10, 20, 5, 1) is {10, 20, 15, 21} and contains x 10 to 14 at y 20.
    static Rect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    bool operator==(const Rect&) const = default;
};

} // namespace ui
