/*
 * Draws a captioned group box and passes its access key on to another control. The setters store a
 * value and invalidate, so the look changes at the next Paint(), which measures the caption each
 * time. OnAccessKey() walks the window's tab order from the frame's own place.
 */
#include "shell/controls/frame.h"

#include <algorithm>

#include "shell/controls/access_key.h"
#include "shell/style/classic_style.h"
#include "shell/window/window.h"

namespace zbx {

Frame::Frame(Window& owner) : Control(owner), font_(classic::DialogFont()) {}

void Frame::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Invalidate();
}

void Frame::SetFont(const FontDesc& font) {
  font_ = font;
  Invalidate();
}

void Frame::SetFont(std::string_view name, double size, bool bold, bool italic) {
  SetFont(FontDesc{std::string(name), size, bold, italic});
}

void Frame::SetBackColor(Color c) {
  back_color_ = c;
  Invalidate();
}

char Frame::AccessKey() const { return AccessKeyOf(caption_); }

void Frame::OnAccessKey() {
  const std::vector<Control*> order = window().TabOrder();
  auto it = std::find(order.begin(), order.end(), this);
  if (it == order.end()) return;
  // The search starts after the frame and does not wrap, so with nothing focusable behind it the
  // focus stays put.
  for (++it; it != order.end(); ++it) {
    if ((*it)->CanFocus() && (*it)->IsLive()) {
      (*it)->SetFocus();
      return;
    }
  }
}

void Frame::Paint(Painter& p) {
  p.FillRect({0, 0, width(), height()}, back_color_);
  const Size text = classic::MeasureMnemonicText(p, caption_, font_);
  const int line_y = text.height / 2;
  classic::DrawEtched(p, {0, line_y, width(), height() - line_y});
  if (caption_.empty()) return;
  // Cuts a gap in the etched line, 2 pixels wider than the text on each side: a 40 pixel caption
  // spans 8 to 48, the gap 6 to 50.
  p.FillRect({6, 0, text.width + 4, text.height}, back_color_);
  if (enabled()) {
    classic::DrawMnemonicText(p, {8, 0}, caption_, font_, 0x000000);
  } else {
    classic::DrawDisabledText(p, {8, 0}, caption_, font_);
  }
}

}  // namespace zbx
