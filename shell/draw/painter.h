#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/draw/color.h"
#include "shell/draw/font_desc.h"
#include "shell/draw/raster_op.h"
#include "shell/draw/surface.h"
#include "shell/draw/text_renderer.h"

namespace zbx {

// Draws on a Surface with an origin and a clip rectangle that Save/Restore stack, so a widget
// can paint in its own coordinates. Colours are 0x00BBGGRR.
class Painter {
 public:
  Painter(Surface& target, TextRenderer* text);

  Surface& target() { return target_; }
  TextRenderer* text_renderer() { return text_; }
  // Where (0, 0) lies on the target, and the clip there.
  Point origin() const { return state_.origin; }
  Rect clip() const { return state_.clip; }

  // Pixels written so far: into the target (through this painter or, counted by the writer,
  // straight into it) and into surfaces on the way (what is drawn elsewhere and then copied).
  int64_t pixels_written() const { return written_; }
  int64_t pixels_staged() const { return staged_; }
  void CountWritten(int64_t n) { written_ += n; }
  void CountStaged(int64_t n) { staged_ += n; }

  void Save();
  void Restore();
  // Moves the origin by (dx, dy) and narrows the clip to r (in the new coordinates).
  void Translate(int dx, int dy);
  void ClipTo(Rect r);

  void SetPixel(int x, int y, Color c);
  // A line from a towards b; the end point itself is left out, as a pen moving to it does.
  // Width 3 draws a 3 x 3 pen centred on the line.
  void DrawLine(Point a, Point b, Color c, int width = 1);
  // Outline through both corners (inclusive).
  void DrawBox(Point a, Point b, Color c, int width = 1);
  // Filled rectangle covering both corners.
  void FillBox(Point a, Point b, Color c);
  void FillRect(Rect r, Color c);
  // Every other pixel of a rectangle outline (the keyboard-focus mark).
  void DrawDottedRect(Rect r, Color c);
  // Text with its cell's top-left at p, transparent background. Returns the cell size.
  Size DrawText(Point p, std::string_view utf8, const FontDesc& font, Color c);
  Size MeasureText(std::string_view utf8, const FontDesc& font);
  void DrawMask(Point p, const TextMask& mask, Color c);
  void Blit(Point dst, const Surface& src, Rect src_rect, RasterOp op = RasterOp::kSrcCopy);

 private:
  struct State {
    Point origin;
    Rect clip;
  };
  void Stamp(int x, int y, int width, uint32_t pixel);
  void Plot(int x, int y, uint32_t pixel);

  Surface& target_;
  TextRenderer* text_;
  State state_;
  std::vector<State> saved_;
  int64_t written_ = 0;
  int64_t staged_ = 0;
};

}  // namespace zbx
