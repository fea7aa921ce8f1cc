#include "archive/control/design_drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace zbx {
namespace {

TEST(DesignDrawingTest, WhiteRectangleWithInscribedEllipseInsideTheViewOnly) {
  constexpr int32_t kWidth = 80, kHeight = 50;
  std::vector<uint32_t> pixels(kWidth * kHeight, 0x00123456);
  const ZbxSurface target{pixels.data(), kWidth, kHeight, kWidth};
  const ZbxRect view{10, 5, 70, 45};  // 60 x 40
  DrawDesignPlaceholder(target, view);
  auto at = [&](int x, int y) { return pixels[y * kWidth + x]; };
  const struct {
    int x, y;
    uint32_t colour;
  } cases[] = {
      {9, 20, 0x00123456},  {70, 20, 0x00123456}, {40, 4, 0x00123456},  // outside the view
      {10, 5, 0x00FFFFFF},  {69, 44, 0x00FFFFFF},                       // corners
      {40, 25, 0x00FFFFFF},                                             // centre
      {40, 5, 0x00000000},  {40, 44, 0x00000000},                       // top and bottom of ellipse
      {10, 25, 0x00000000}, {69, 25, 0x00000000},                       // its sides
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(DesignDrawingTest, ViewLargerThanTheTargetIsClipped) {
  std::vector<uint32_t> pixels(4 * 4, 1);
  DrawDesignPlaceholder({pixels.data(), 4, 4, 4}, {-10, -10, 20, 20});
  for (uint32_t p : pixels) EXPECT_EQ(p, 0x00FFFFFFu);
}

}  // namespace
}  // namespace zbx
