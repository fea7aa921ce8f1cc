/*
 * Draws the stored picture at the control's top-left corner, or nothing while it is empty.
 */
#include "shell/controls/image_control.h"

namespace zbx {

void ImageControl::SetPicture(const Surface& picture) {
  picture_ = picture;
  Invalidate();
}

void ImageControl::Paint(Painter& p) {
  if (!picture_.empty()) p.Blit({0, 0}, picture_, picture_.bounds());
}

}  // namespace zbx
