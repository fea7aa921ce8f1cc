/*
 * Turns drawing calls in a widget's own coordinates into pixels on the target. Outlines go through
 * Plot, which shifts and clips pixel by pixel; fills and masks cut a whole rectangle first and
 * then write it without further checks. Origin and clip form one state that Save and Restore
 * stack. The clip is held in target coordinates, so a later Translate does not move it.
 */
#include "shell/draw/painter.h"

#include <algorithm>
#include <cstdlib>

#include "shell/draw/blit.h"

namespace zbx {

Painter::Painter(Surface& target, TextRenderer* text)
    : target_(target), text_(text), state_{{0, 0}, target.bounds()} {}

void Painter::Save() { saved_.push_back(state_); }

// A Restore without a matching Save leaves the current state as it is.
void Painter::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

void Painter::Translate(int dx, int dy) {
  state_.origin.x += dx;
  state_.origin.y += dy;
}

// The clip can only shrink until a Restore brings back a wider one. r is shifted by the origin in
// force now, so Translate before or after ClipTo makes a difference.
void Painter::ClipTo(Rect r) {
  state_.clip = state_.clip.Intersect(r.Translated(state_.origin.x, state_.origin.y));
}

void Painter::Plot(int x, int y, uint32_t pixel) {
  x += state_.origin.x;
  y += state_.origin.y;
  if (!state_.clip.Contains(x, y) || !target_.bounds().Contains(x, y)) return;
  target_.SetPixel(x, y, pixel);
  ++written_;
}

void Painter::Stamp(int x, int y, int width, uint32_t pixel) {
  if (width <= 1) {
    Plot(x, y, pixel);
    return;
  }
  // Width 3 gives offsets -1 to 1. An even width has no centre pixel and leans up and left: width
  // 2 gives -1 and 0.
  const int lo = -(width / 2), hi = lo + width;
  for (int dy = lo; dy < hi; ++dy)
    for (int dx = lo; dx < hi; ++dx) Plot(x + dx, y + dy, pixel);
}

void Painter::SetPixel(int x, int y, Color c) { Plot(x, y, ToPixel(c)); }

void Painter::DrawLine(Point a, Point b, Color c, int width) {
  const uint32_t pixel = ToPixel(c);
  // Bresenham, stopping before b.
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // dy is held negative, so one error term serves all directions. From (0,0) to (3,1): dx = 3, dy
  // = -1, err = 2, and the pixels are (0,0), (1,0) and (2,1).
  int err = dx + dy;
  while (x != b.x || y != b.y) {
    Stamp(x, y, width, pixel);
    // Taken before either step so that both tests see the same error; when both pass, the step is
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Painter::DrawBox(Point a, Point b, Color c, int width) {
  const uint32_t pixel = ToPixel(c);
  const int l = std::min(a.x, b.x), r = std::max(a.x, b.x);
  const int t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
  // Stamps overlap at the corners and, with a wide pen, along the sides. The picture is
  // unaffected, but written_ counts the repeats.
  for (int x = l; x <= r; ++x) {
    Stamp(x, t, width, pixel);
    Stamp(x, btm, width, pixel);
  }
  for (int y = t; y <= btm; ++y) {
    Stamp(l, y, width, pixel);
    Stamp(r, y, width, pixel);
  }
}

void Painter::FillBox(Point a, Point b, Color c) {
  const int l = std::min(a.x, b.x), r = std::max(a.x, b.x);
  const int t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
  // Both corners are covered, hence the + 1: from 2 to 5 is 4 pixels.
  FillRect({l, t, r - l + 1, btm - t + 1}, c);
}

void Painter::FillRect(Rect r, Color c) {
  const Rect area = r.Translated(state_.origin.x, state_.origin.y)
                        .Intersect(state_.clip)
                        .Intersect(target_.bounds());
  if (area.empty()) return;
  target_.FillRect(area, ToPixel(c));
  // The braces widen to 64 bits before the multiplication, so the product cannot overflow an int.
  written_ += int64_t{area.width} * area.height;
}

void Painter::DrawDottedRect(Rect r, Color c) {
  const uint32_t pixel = ToPixel(c);
  for (int x = r.x; x < r.right(); x += 2) {
    Plot(x, r.y, pixel);
    Plot(x, r.bottom() - 1, pixel);
  }
  for (int y = r.y; y < r.bottom(); y += 2) {
    Plot(r.x, y, pixel);
    Plot(r.right() - 1, y, pixel);
  }
}

Size Painter::MeasureText(std::string_view utf8, const FontDesc& font) {
  return text_ != nullptr ? text_->Measure(font, utf8) : Size{};
}

Size Painter::DrawText(Point p, std::string_view utf8, const FontDesc& font, Color c) {
  // Empty text is still measured, so the renderer decides its size; without a renderer the size is
  // 0 x 0.
  if (text_ == nullptr || utf8.empty()) return MeasureText(utf8, font);
  const TextMask mask = text_->Render(font, utf8);
  DrawMask(p, mask, c);
  return {mask.width, mask.cell()};
}

void Painter::DrawMask(Point p, const TextMask& mask, Color c) {
  const uint32_t pixel = ToPixel(c);
  const int cr = (pixel >> 16) & 0xFF, cg = (pixel >> 8) & 0xFF, cb = pixel & 0xFF;
  const Rect area = Rect{p.x + state_.origin.x, p.y + state_.origin.y, mask.width, mask.height}
                        .Intersect(state_.clip)
                        .Intersect(target_.bounds());
  if (area.empty()) return;
  written_ += int64_t{area.width} * area.height;  // at most: clear coverage writes nothing
  for (int y = area.y; y < area.bottom(); ++y) {
    // Mask rows and columns count from the unclipped position, so text cut at the top or left
    // keeps its place instead of sliding.
    const int my = y - (p.y + state_.origin.y);
    uint32_t* row = target_.Row(y);
    for (int x = area.x; x < area.right(); ++x) {
      const int a =
          mask.coverage[static_cast<size_t>(my) * mask.width + (x - (p.x + state_.origin.x))];
      if (a == 0) continue;
      if (a == 255) {
        row[x] = pixel;
        continue;
      }
      const uint32_t d = row[x];
      const int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      // The differences may be negative, hence signed ints. Going from 200 to 0 at coverage 128
      // gives 200 + (-200 * 128 / 255) = 100.
      const int r = dr + (cr - dr) * a / 255, g = dg + (cg - dg) * a / 255,
                b = db + (cb - db) * a / 255;
      row[x] = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
               static_cast<uint32_t>(b);
    }
  }
}

void Painter::Blit(Point dst, const Surface& src, Rect src_rect, RasterOp op) {
  // The qualified name is needed because this member hides the free function. The clip goes along
  // unshifted, being in target coordinates already.
  const Rect d = zbx::Blit(target_, dst.x + state_.origin.x, dst.y + state_.origin.y, src, src_rect,
                           op, state_.clip);
  written_ += int64_t{d.width} * d.height;
}

}  // namespace zbx
