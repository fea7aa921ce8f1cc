/*
 * Keeps a control's position, visibility, enabled state and pointer, and passes mouse and focus
 * events to its handlers. The window holds a plain pointer to the control from construction to
 * destruction, so it must outlive the control. Setters store the new state first and then tell the
 * window to repaint or the UI to update the pointer, and focus itself is kept by the window.
 */
#include "shell/window/control.h"

#include "shell/window/ui.h"
#include "shell/window/window.h"

namespace zbx {

Control::Control(Window& owner) : owner_(owner) { owner_.AddControl(this); }

Control::~Control() { owner_.RemoveControl(this); }

void Control::Move(int left, int top) {
  bounds_.x = left;
  bounds_.y = top;
  Invalidate();
}

void Control::Move(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  Invalidate();
}

void Control::SetSize(int width, int height) { Move(bounds_.x, bounds_.y, width, height); }

Rect Control::ClientBounds() const {
  Rect r = bounds_;
  // Adds the offset of each enclosing container: a control at (5, 5) in a frame at (10, 20) of the
  // window comes out at (15, 25).
  for (Control* c = container_; c != nullptr; c = c->container_)
    r = r.Translated(c->bounds_.x, c->bounds_.y);
  return r;
}

void Control::SetContainer(Control* container) {
  container_ = container;
  Invalidate();
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // A hidden control must not go on holding the focus.
  if (!v && HasFocus()) owner_.set_focus_raw(nullptr);
  Invalidate();
  // Showing or hiding can change which control lies under the mouse.
  owner_.ui().UpdatePointer();
}

void Control::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!e && HasFocus()) owner_.set_focus_raw(nullptr);
  Invalidate();
}

bool Control::IsLive() const {
  // One hidden or disabled container is enough to make everything inside it not live.
  for (const Control* c = this; c != nullptr; c = c->container_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::SetPointer(PointerShape shape) {
  pointer_ = shape;
  owner_.ui().UpdatePointer();
}

void Control::SetPointerImage(PointerImage image) {
  pointer_image_ = std::move(image);
  owner_.ui().UpdatePointer();
}

void Control::SetTabIndex(int index) { tab_index_ = index; }

bool Control::HasFocus() const { return owner_.focus() == this; }

void Control::SetFocus() {
  if (CanFocus() && IsLive()) owner_.SetFocus(this);
}

void Control::HandleMouseDown(const MouseEvent& e) {
  if (on_mouse_down) on_mouse_down(e);
}

void Control::HandleMouseMove(const MouseEvent& e) {
  if (on_mouse_move) on_mouse_move(e);
}

void Control::HandleMouseUp(const MouseEvent& e, bool inside) {
  if (on_mouse_up) on_mouse_up(e);
  // on_click runs after on_mouse_up, and IsLive is asked only then, because that handler may have
  // hidden or disabled the control.
  if (inside && e.button == kLeftButton && on_click && IsLive()) on_click();
}

void Control::HandleFocus(bool gained) {
  Invalidate();
  if (gained && on_got_focus) on_got_focus();
  if (!gained && on_lost_focus) on_lost_focus();
}

void Control::Invalidate() { owner_.Invalidate(); }

}  // namespace zbx
