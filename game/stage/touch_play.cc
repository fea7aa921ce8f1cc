#include "game/stage/touch_play.h"

#include <algorithm>
#include <cmath>

namespace zbx::touch_play {
namespace {

// The field's geometry as the play stage places the ship (play_stage.cc).
constexpr int kColumnWidth = 35;
constexpr int kLastColumn = 14;
constexpr int kShipHalfWidth = 30;  // the ship is 60 wide, drawn from 35 * column - 4
constexpr int kShipTopFromBottom = 55;
constexpr int kFingerMargin = 20;

int ShipCentre(int column) { return kColumnWidth * column - 4 + kShipHalfWidth; }

void FilledCircle(Canvas& c, int cx, int cy, int r, Color color) {
  for (int dy = -r; dy <= r; ++dy) {
    const int dx = static_cast<int>(std::sqrt(static_cast<double>(r * r - dy * dy)));
    c.FilledBox(cx - dx, cy + dy, cx + dx, cy + dy, color);
  }
}

}  // namespace

int ColumnAt(int field_x) {
  const int column =
      static_cast<int>(std::lround(static_cast<double>(field_x - ShipCentre(0)) / kColumnWidth));
  return std::clamp(column, 0, kLastColumn);
}

bool OnShip(int field_x, int field_y, int ship_column, int field_height) {
  return std::abs(field_x - ShipCentre(ship_column)) <= kShipHalfWidth + kFingerMargin &&
         field_y >= field_height - kShipTopFromBottom - kFingerMargin;
}

void DrawFireButton(Canvas& c) {
  c.back_color = RGB(192, 192, 192);
  c.Cls();
  c.Box(0, 0, kFireWidth - 1, kFireHeight - 1, RGB(128, 128, 128));
  const int cx = kFireWidth / 2, cy = kFireHeight / 2 + 10, r = kFireWidth / 2 - 4;
  FilledCircle(c, cx + 2, cy + 3, r, RGB(96, 0, 0));
  FilledCircle(c, cx, cy, r, RGB(255, 255, 255));
  FilledCircle(c, cx, cy, r - 3, RGB(224, 0, 0));
  // An arrow up, the way the beam goes.
  for (int y = 0; y < 22; ++y) {
    const int half = y < 12 ? y : 4;
    c.FilledBox(cx - half, 18 + y, cx + half, 18 + y, RGB(224, 0, 0));
  }
  c.SetFont("ＭＳ ゴシック", 18, true);
  const char* label = "うつ";
  c.DrawText(cx - c.TextWidth(label) / 2, cy - c.TextHeight(label) / 2, label, RGB(255, 255, 255));
  c.Changed();
}

}  // namespace zbx::touch_play
