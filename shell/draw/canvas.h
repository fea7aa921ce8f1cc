#pragma once

#include <functional>
#include <string_view>

#include "shell/draw/color.h"
#include "shell/draw/font_desc.h"
#include "shell/draw/raster_op.h"
#include "shell/draw/surface.h"
#include "shell/draw/text_renderer.h"

namespace zbx {

// A persistent drawing surface with the drawing state a screen sets before it draws: current
// font, fore colour, line width and current position. What is drawn stays until drawn over.
// Every change calls the owner's change callback so the owner can schedule a repaint.
class Canvas {
 public:
  Canvas(TextRenderer* text, std::function<void()> on_change);

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  int width() const { return surface_.width(); }
  int height() const { return surface_.height(); }
  void Resize(int width, int height);

  // Drawing state.
  FontDesc font;
  Color fore_color = 0x000000;
  Color back_color = 0xC0C0C0;
  int draw_width = 1;
  int current_x = 0;
  int current_y = 0;

  void SetFont(std::string_view name, double size, bool bold = false, bool italic = false);

  // Line from (x1, y1) to (x2, y2) in draw_width; the current position moves to (x2, y2).
  void Line(int x1, int y1, int x2, int y2, Color c);
  // Rectangle outline and filled rectangle through both corners.
  void Box(int x1, int y1, int x2, int y2, Color c);
  void FilledBox(int x1, int y1, int x2, int y2, Color c);
  void PSet(int x, int y, Color c);
  Color PixelAt(int x, int y) const;
  // Text in the current font with its cell's top-left at (x, y), transparent background.
  // The current position moves to the end of the text.
  void DrawText(int x, int y, std::string_view text, Color c);
  // Text at the current position in fore_color.
  void Print(std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  // Fills with back_color (and the picture at the top-left, when one is set).
  void Cls();
  void SetPicture(const Surface& picture);
  const Surface& picture() const { return picture_; }

  // Rectangle copy from src (which may be this canvas) at (src_x, src_y) to (x, y).
  void CopyFrom(int x, int y, int w, int h, const Canvas& src, int src_x, int src_y,
                RasterOp op = RasterOp::kSrcCopy);
  void CopyFrom(int x, int y, int w, int h, const Surface& src, int src_x, int src_y,
                RasterOp op = RasterOp::kSrcCopy);

  TextRenderer* text_renderer() const { return text_; }
  void Changed() {
    if (on_change_) on_change_();
  }

 private:
  TextRenderer* text_;
  std::function<void()> on_change_;
  Surface surface_;
  Surface picture_;
};

}  // namespace zbx
