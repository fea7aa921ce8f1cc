#include "archive/control/design_drawing.h"

#include <algorithm>

namespace zbx {
namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

// Whether the centre of pixel (x, y) lies inside the ellipse inscribed in view.
bool InsideEllipse(const ZbxRect& view, int32_t x, int32_t y) {
  const double a = (view.right - view.left) / 2.0;
  const double b = (view.bottom - view.top) / 2.0;
  const double dx = (x + 0.5 - view.left - a) / a;
  const double dy = (y + 0.5 - view.top - b) / b;
  return dx * dx + dy * dy <= 1.0;
}

// A pixel of the outline: inside, with a 4-neighbour outside.
bool OnOutline(const ZbxRect& view, int32_t x, int32_t y) {
  return InsideEllipse(view, x, y) &&
         (!InsideEllipse(view, x - 1, y) || !InsideEllipse(view, x + 1, y) ||
          !InsideEllipse(view, x, y - 1) || !InsideEllipse(view, x, y + 1));
}

}  // namespace

void DrawDesignPlaceholder(const ZbxSurface& target, const ZbxRect& view) {
  const int32_t left = std::max(0, view.left), top = std::max(0, view.top);
  const int32_t right = std::min(target.width, view.right);
  const int32_t bottom = std::min(target.height, view.bottom);
  const bool has_ellipse = view.right > view.left && view.bottom > view.top;
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int32_t x = left; x < right; ++x) {
      row[x] = (has_ellipse && OnOutline(view, x, y)) ? kBlack : kWhite;
    }
  }
}

}  // namespace zbx
