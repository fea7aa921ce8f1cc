#include "shell/window/window.h"

#include <algorithm>

#include "shell/display/display_mode.h"
#include "shell/style/classic_style.h"
#include "shell/window/control.h"
#include "shell/window/timer.h"
#include "shell/window/ui.h"

namespace zbx {

Window::Window(Ui& ui, std::string name)
    : ui_(ui), name_(std::move(name)), canvas_(&ui.text(), [this] { Invalidate(); }) {
  canvas_.font = classic::DialogFont();
  ResizeCanvas();
  canvas_.Cls();
}

Window::~Window() { ui_.ForgetWindow(this); }

Rect Window::client_rect() const {
  if (border_ == BorderStyle::kNone) return outer_;
  return {outer_.x + classic::kBorder, outer_.y + classic::kFrameTop,
          std::max(0, outer_.width - 2 * classic::kBorder),
          std::max(0, outer_.height - classic::kFrameTop - classic::kBorder)};
}

void Window::ResizeCanvas() {
  const Rect c = client_rect();
  canvas_.Resize(c.width, c.height);
}

void Window::Move(int left, int top) {
  outer_.x = left;
  outer_.y = top;
  Invalidate();
}

void Window::Move(int left, int top, int width, int height) {
  outer_ = {left, top, std::max(width, 0), std::max(height, 0)};
  ResizeCanvas();
  Invalidate();
}

void Window::SetSize(int width, int height) { Move(outer_.x, outer_.y, width, height); }

void Window::CenterOnScreen() {
  Move((kDisplayWidth - outer_.width) / 2, (kDisplayHeight - outer_.height) / 2);
}

void Window::SetBorderStyle(BorderStyle b) {
  border_ = b;
  ResizeCanvas();
  Invalidate();
}

void Window::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Invalidate();
}

void Window::SetBackColor(Color c) {
  canvas_.back_color = c;
  canvas_.Cls();
}

void Window::Invalidate() {
  if (visible_) ui_.RequestRepaint();
}

void Window::Refresh() {
  if (visible_) ui_.ComposeNow();
}

void Window::SetPointer(PointerShape shape) {
  pointer_ = shape;
  ui_.UpdatePointer();
}

void Window::SetPointerImage(PointerImage image) {
  pointer_image_ = std::move(image);
  ui_.UpdatePointer();
}

void Window::Show(ShowMode mode) { ui_.ShowWindow(this, mode); }
void Window::Hide() { ui_.HideWindow(this); }
bool Window::Unload() { return ui_.UnloadWindow(this, UnloadMode::kCode); }
bool Window::active() const { return ui_.active_window() == this; }
void Window::BringToFront() { ui_.Raise(this); }

void Window::SetTopMost(bool on) {
  top_most_ = on;
  ui_.Raise(this);
}

void Window::SetFocus(Control* c) {
  if (c == focus_) return;
  Control* old = focus_;
  focus_ = c;
  if (old != nullptr) old->HandleFocus(false);
  if (c != nullptr) c->HandleFocus(true);
  Invalidate();
}

std::vector<Control*> Window::TabOrder() const {
  std::vector<Control*> order = controls_;
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
  return order;
}

void Window::FocusNext(bool reverse) {
  std::vector<Control*> order = TabOrder();
  std::erase_if(order, [](Control* c) { return !c->CanFocus() || !c->IsLive(); });
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), focus_);
  size_t i = it == order.end()
                 ? (reverse ? order.size() - 1 : 0)
                 : (static_cast<size_t>(it - order.begin()) + (reverse ? order.size() - 1 : 1)) %
                       order.size();
  SetFocus(order[i]);
}

void Window::AddControl(Control* c) {
  c->SetTabIndex(static_cast<int>(controls_.size()));
  controls_.push_back(c);
}

void Window::RemoveControl(Control* c) {
  std::erase(controls_, c);
  if (focus_ == c) focus_ = nullptr;
  if (default_button_ == c) default_button_ = nullptr;
  if (cancel_button_ == c) cancel_button_ = nullptr;
  ui_.ForgetControl(c);
}

void Window::AddTimer(Timer* t) { timers_.push_back(t); }
void Window::RemoveTimer(Timer* t) { std::erase(timers_, t); }

Control* Window::ControlAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control* c = *it;
    if (c->IsLive() && c->TakesMouse() && c->ClientBounds().Contains(x, y)) return c;
  }
  return nullptr;
}

}  // namespace zbx
