#pragma once

#include <functional>

#include "shell/draw/pixel_region.h"
#include "shell/draw/surface.h"
#include "shell/window/control.h"

namespace zbx {

// A site for a control that draws itself (such as an embedded component), covering its whole
// rectangle. It paints whenever its window is composed, straight into the display, so its
// picture is presented once and the window's canvas is not copied under it; only where it is
// partly clipped does it paint into a surface of its own first. RequestPaint() asks for a
// deferred paint, which runs once at the next repaint however many requests came; Refresh()
// paints and shows the display before it returns.
class HostedView : public Control {
 public:
  explicit HostedView(Window& owner) : Control(owner) {}

  // Draws the control into target (the view's size).
  std::function<void(const PixelRegion& target)> on_paint;

  void RequestPaint();
  void Refresh();
  bool paint_pending() const { return pending_; }

  bool opaque() const override { return true; }
  void Paint(Painter& p) override;

 private:
  void PaintInto(const PixelRegion& target);

  Surface staging_;  // only while partly clipped
  bool pending_ = true;
};

}  // namespace zbx
