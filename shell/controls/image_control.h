#pragma once

#include "shell/draw/surface.h"
#include "shell/window/control.h"

namespace zbx {

// A hot spot: an invisible area that takes the mouse (press, move, release, click), with an
// optional picture drawn at its top-left and its own pointer.
class ImageControl : public Control {
 public:
  explicit ImageControl(Window& owner) : Control(owner) {}

  void SetPicture(const Surface& picture);
  const Surface& picture() const { return picture_; }
  void Paint(Painter& p) override;

 private:
  Surface picture_;
};

}  // namespace zbx
