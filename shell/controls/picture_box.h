#pragma once

#include "shell/draw/canvas.h"
#include "shell/window/control.h"

namespace zbx {

// A picture box: its own persistent drawing surface (a Canvas), shown when visible and, hidden
// or not, a source and target of rectangle copies. Its surface covers at least the box and the
// picture it holds, so a small hidden box still keeps a whole picture.
class PictureBox : public Control {
 public:
  explicit PictureBox(Window& owner);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Puts a picture in the box (drawn at its top-left, kept by Cls()).
  void SetPicture(const Surface& picture);
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetBorder(bool on);
  void SetBackColor(Color c);

  void Paint(Painter& p) override;
  // Grows the surface with the box.
  void Resized();

 private:
  Canvas canvas_;
  bool auto_size_ = false;
  bool border_ = false;
};

}  // namespace zbx
