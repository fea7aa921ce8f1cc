/*
 * Integer points, sizes and rectangles for drawing, compared field by field. Rectangles are
 * half-open, so two that share an edge share no pixel, and clipping is a chain of Intersect calls
 * ending in a test of empty().
 */
#pragma once

#include <algorithm>

namespace zbx {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its top-left corner and size; right() and bottom() are exclusive.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < right() && py < bottom();
  }
  bool Contains(Point p) const { return Contains(p.x, p.y); }
  Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  // A negative d grows the rectangle. Too large a d gives a negative size, which empty() reports
  // as empty.
  Rect Inset(int d) const { return {x + d, y + d, width - 2 * d, height - 2 * d}; }
  Rect Intersect(const Rect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that are apart or only touch give size zero, never a negative one: spans 0..10
    // and 10..20 give l = r = 10.
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace zbx
