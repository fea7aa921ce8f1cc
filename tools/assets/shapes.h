#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace zbx::assets {

// Signed distances in pixels, negative inside. Shapes combine with min (union),
// max (intersection) and max(a, -b) (a minus b).

struct Point {
  float x = 0, y = 0;
};

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float CircleSdf(float px, float py, float cx, float cy, float r) {
  return Length(px - cx, py - cy) - r;
}

// Approximate distance to an axis-aligned ellipse (good near the edge, which is what matters).
inline float EllipseSdf(float px, float py, float cx, float cy, float rx, float ry) {
  const float dx = (px - cx) / rx, dy = (py - cy) / ry;
  const float k0 = Length(dx, dy);
  const float k1 = Length(dx / rx, dy / ry);
  if (k1 == 0) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

inline float RoundBoxSdf(float px, float py, float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

inline float SegmentSdf(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  const float len2 = bax * bax + bay * bay;
  const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
  return Length(pax - bax * h, pay - bay * h) - r;
}

// Distance to a closed polygon, negative inside (even-odd rule).
inline float PolygonSdf(float px, float py, const std::vector<Point>& v) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = px - v[i].x, wy = py - v[i].y;
    const float len2 = ex * ex + ey * ey;
    const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    d = std::min(d, Length(wx - ex * h, wy - ey * h));
    if ((v[i].y > py) != (v[j].y > py) &&
        px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}

// A star with n points, outer radius r1, inner radius r0, first point straight up when rot = 0.
inline std::vector<Point> StarPoints(float cx, float cy, int n, float r1, float r0, float rot = 0) {
  std::vector<Point> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = rot + static_cast<float>(M_PI) * i / n - static_cast<float>(M_PI) / 2;
    const float r = (i % 2 == 0) ? r1 : r0;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

}  // namespace zbx::assets
