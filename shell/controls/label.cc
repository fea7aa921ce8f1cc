/*
 * Draws a caption of one or more lines and can size the control to it. SplitLines() feeds both
 * TextExtent() and Paint(), so measuring and drawing break the text alike. Changes to caption or
 * font call Fit() before invalidating; Fit() does nothing unless auto_size_ is on.
 */
#include "shell/controls/label.h"

#include <algorithm>
#include <vector>

#include "shell/style/classic_style.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

// The views point into s, which must outlive them. There is at least one line, even for empty
// text, and a trailing line feed adds an empty one: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::string_view> SplitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = s.find('\n', start);
    std::string_view line = s.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) return lines;
    start = nl + 1;
  }
}

}  // namespace

Label::Label(Window& owner) : Control(owner), font_(classic::DialogFont()) {}

void Label::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Fit();
  Invalidate();
}

void Label::SetFont(const FontDesc& font) {
  font_ = font;
  Fit();
  Invalidate();
}

void Label::SetFont(std::string_view name, double size, bool bold, bool italic) {
  SetFont(FontDesc{std::string(name), size, bold, italic});
}

void Label::SetForeColor(Color c) {
  fore_color_ = c;
  Invalidate();
}

void Label::SetBackColor(Color c) {
  back_color_ = c;
  Invalidate();
}

void Label::SetTransparent(bool on) {
  transparent_ = on;
  Invalidate();
}

void Label::SetAutoSize(bool on) {
  // Turning it off leaves the size as it was last fitted.
  auto_size_ = on;
  Fit();
}

void Label::SetAlignment(Alignment a) {
  alignment_ = a;
  Invalidate();
}

// The width is that of the widest line, the height the sum of the line heights.
Size Label::TextExtent() const {
  TextRenderer& text = window().ui().text();
  Size total;
  for (std::string_view line : SplitLines(caption_)) {
    const Size s = text.Measure(font_, line);
    total.width = std::max(total.width, s.width);
    total.height += s.height;
  }
  return total;
}

void Label::Fit() {
  if (!auto_size_) return;
  const Size s = TextExtent();
  SetSize(s.width, s.height);
}

void Label::Paint(Painter& p) {
  if (!transparent_) p.FillRect({0, 0, width(), height()}, back_color_);
  int y = 0;
  for (std::string_view line : SplitLines(caption_)) {
    const Size s = p.MeasureText(line, font_);
    int x = 0;
    if (alignment_ == Alignment::kRight) x = width() - s.width;
    // Worked out per line: in a label 100 wide, a line of 61 starts at 19. A line wider than the
    // label gets a negative x and starts left of it.
    if (alignment_ == Alignment::kCenter) x = (width() - s.width) / 2;
    if (enabled()) {
      p.DrawText({x, y}, line, font_, fore_color_);
    } else {
      classic::DrawDisabledText(p, {x, y}, line, font_);
    }
    y += s.height;
  }
}

}  // namespace zbx
