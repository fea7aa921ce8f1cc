/*
 * Shows the top-left part of a canvas that may be larger than the box. The canvas only grows:
 * SetPicture(), Resized() and Paint() each take the maximum of its present size and what is
 * needed.
 */
#include "shell/controls/picture_box.h"

#include <algorithm>

#include "shell/style/classic_style.h"
#include "shell/window/ui.h"

namespace zbx {

PictureBox::PictureBox(Window& owner)
    : Control(owner), canvas_(&owner.ui().text(), [this] { Invalidate(); }) {
  canvas_.font = classic::DialogFont();
}

void PictureBox::SetPicture(const Surface& picture) {
  // The flag is read only here, so turning it on takes effect with the next picture.
  if (auto_size_) SetSize(picture.width(), picture.height());
  canvas_.Resize(std::max(canvas_.width(), std::max(width(), picture.width())),
                 std::max(canvas_.height(), std::max(height(), picture.height())));
  canvas_.SetPicture(picture);
}

void PictureBox::SetBorder(bool on) {
  border_ = on;
  Invalidate();
}

void PictureBox::SetBackColor(Color c) {
  canvas_.back_color = c;
  canvas_.Cls();
}

void PictureBox::Resized() {
  canvas_.Resize(std::max(canvas_.width(), width()), std::max(canvas_.height(), height()));
}

void PictureBox::Paint(Painter& p) {
  // Catches a box that was enlarged without a call to Resized(), so the blit below has enough
  // source pixels.
  if (canvas_.width() < width() || canvas_.height() < height()) Resized();
  p.Blit({0, 0}, canvas_.surface(), {0, 0, width(), height()});
  if (border_) classic::DrawSunken(p, {0, 0, width(), height()});
}

}  // namespace zbx
