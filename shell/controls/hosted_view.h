#pragma once

#include <functional>

#include "shell/draw/surface.h"
#include "shell/window/control.h"

namespace zbx {

// A site for a control that draws itself (such as an embedded component): it keeps the
// control's picture in its own surface. RequestPaint() asks for a deferred paint, which runs
// once at the next repaint however many requests came; Refresh() paints and shows the display
// before it returns.
class HostedView : public Control {
 public:
  explicit HostedView(Window& owner) : Control(owner) {}

  // Draws the control into target (the view's size).
  std::function<void(Surface& target)> on_paint;

  void RequestPaint();
  void Refresh();
  bool paint_pending() const { return pending_; }
  const Surface& surface() const { return surface_; }

  void Paint(Painter& p) override;

 private:
  void PaintNow();

  Surface surface_;
  bool pending_ = true;
};

}  // namespace zbx
