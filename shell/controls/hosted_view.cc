#include "shell/controls/hosted_view.h"

#include "shell/window/ui.h"

namespace zbx {

void HostedView::RequestPaint() {
  pending_ = true;
  Invalidate();
}

void HostedView::PaintNow() {
  pending_ = false;
  if (surface_.width() != width() || surface_.height() != height())
    surface_ = Surface(width(), height());
  if (on_paint && !surface_.empty()) on_paint(surface_);
}

void HostedView::Refresh() {
  PaintNow();
  window().ui().ComposeNow();
}

void HostedView::Paint(Painter& p) {
  if (pending_ || surface_.width() != width() || surface_.height() != height()) PaintNow();
  p.Blit({0, 0}, surface_, surface_.bounds());
}

}  // namespace zbx
