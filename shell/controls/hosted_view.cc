/*
 * Runs the on_paint callback against the display when the view is wholly shown, or against a
 * staging surface that is then blitted when it is clipped. RequestPaint() only marks and
 * invalidates, while Refresh() composes at once; both leave the clearing of pending_ to
 * PaintInto().
 */
#include "shell/controls/hosted_view.h"

#include "shell/draw/painter.h"
#include "shell/window/ui.h"

namespace zbx {

void HostedView::RequestPaint() {
  pending_ = true;
  Invalidate();
}

void HostedView::Refresh() {
  pending_ = true;
  window().ui().ComposeNow();
}

void HostedView::PaintInto(const PixelRegion& target) {
  // Cleared before the callback, so a RequestPaint() made while painting stays pending.
  pending_ = false;
  if (on_paint) {
    on_paint(target);
  } else {
    target.Fill(0);
  }
}

void HostedView::Paint(Painter& p) {
  const Rect area{p.origin().x, p.origin().y, width(), height()};
  if (area.empty()) return;
  if (area.Intersect(p.clip()).Intersect(p.target().bounds()) == area) {
    // Wholly shown: the control paints its pixels where they are seen.
    staging_ = Surface();
    PaintInto(PixelRegion::Of(p.target(), area));
    p.CountWritten(int64_t{area.width} * area.height);
    return;
  }
  if (staging_.width() != width() || staging_.height() != height())
    staging_ = Surface(width(), height());
  PaintInto(PixelRegion::Of(staging_, staging_.bounds()));
  p.CountStaged(int64_t{area.width} * area.height);
  p.Blit({0, 0}, staging_, staging_.bounds());
}

}  // namespace zbx
