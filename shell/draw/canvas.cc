/*
 * Draws into a surface that keeps its contents, and reports through Changed so that the owner can
 * repaint. Lines, boxes and text go through a Painter made for the one call; single pixels, fills
 * and copies go to the surface directly. Drawing also moves the current position, which Print uses
 * as its starting point.
 */
#include "shell/draw/canvas.h"

#include "shell/draw/blit.h"
#include "shell/draw/painter.h"

namespace zbx {

Canvas::Canvas(TextRenderer* text, std::function<void()> on_change)
    : text_(text), on_change_(std::move(on_change)) {}

void Canvas::Resize(int width, int height) {
  // Only newly gained area takes back_color, so the colour has to be set before resizing; the
  // shared part keeps its pixels.
  surface_.Resize(width, height, ToPixel(back_color));
  Changed();
}

// Affects later text only, so no change is reported.
void Canvas::SetFont(std::string_view name, double size, bool bold, bool italic) {
  font.name = std::string(name);
  font.size = size;
  font.bold = bold;
  font.italic = italic;
}

void Canvas::Line(int x1, int y1, int x2, int y2, Color c) {
  Painter p(surface_, text_);
  p.DrawLine({x1, y1}, {x2, y2}, c, draw_width);
  current_x = x2;
  current_y = y2;
  Changed();
}

void Canvas::Box(int x1, int y1, int x2, int y2, Color c) {
  Painter p(surface_, text_);
  p.DrawBox({x1, y1}, {x2, y2}, c, draw_width);
  current_x = x2;
  current_y = y2;
  Changed();
}

void Canvas::FilledBox(int x1, int y1, int x2, int y2, Color c) {
  Painter p(surface_, text_);
  p.FillBox({x1, y1}, {x2, y2}, c);
  current_x = x2;
  current_y = y2;
  Changed();
}

void Canvas::PSet(int x, int y, Color c) {
  surface_.SetPixel(x, y, ToPixel(c));
  current_x = x;
  current_y = y;
  Changed();
}

Color Canvas::PixelAt(int x, int y) const { return FromPixel(surface_.Pixel(x, y)); }

void Canvas::DrawText(int x, int y, std::string_view text, Color c) {
  Painter p(surface_, text_);
  const Size s = p.DrawText({x, y}, text, font, c);
  // Only x advances, so successive Print calls continue on one line.
  current_x = x + s.width;
  current_y = y;
  Changed();
}

void Canvas::Print(std::string_view text) { DrawText(current_x, current_y, text, fore_color); }

int Canvas::TextWidth(std::string_view text) const {
  return text_ != nullptr ? text_->Measure(font, text).width : 0;
}

int Canvas::TextHeight(std::string_view text) const {
  // Empty text is measured as "A", so it still has the height of a line.
  return text_ != nullptr ? text_->Measure(font, text.empty() ? "A" : text).height : 0;
}

void Canvas::Cls() {
  // The fill comes first because a picture smaller than the surface leaves back_color showing
  // around it.
  surface_.Fill(ToPixel(back_color));
  if (!picture_.empty()) zbx::Blit(surface_, 0, 0, picture_, picture_.bounds());
  current_x = current_y = 0;
  Changed();
}

void Canvas::SetPicture(const Surface& picture) {
  // Kept as a copy so that Cls can draw it again. Setting it leaves the area outside the picture
  // and the current position alone.
  picture_ = picture;
  zbx::Blit(surface_, 0, 0, picture_, picture_.bounds());
  Changed();
}

void Canvas::CopyFrom(int x, int y, int w, int h, const Canvas& src, int src_x, int src_y,
                      RasterOp op) {
  CopyFrom(x, y, w, h, src.surface_, src_x, src_y, op);
}

void Canvas::CopyFrom(int x, int y, int w, int h, const Surface& src, int src_x, int src_y,
                      RasterOp op) {
  // When src is this canvas's own surface, Blit sees the same address and buffers the block, so
  // overlap is allowed.
  zbx::Blit(surface_, x, y, src, {src_x, src_y, w, h}, op);
  Changed();
}

}  // namespace zbx
