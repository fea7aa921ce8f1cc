#pragma once

#include <functional>
#include <string>

#include "shell/display/pointer.h"
#include "shell/draw/geometry.h"
#include "shell/draw/painter.h"
#include "shell/window/events.h"

namespace zbx {

class Window;

// Base of every control on a window. A control registers itself with its window when it is
// constructed (declaration order is drawing order and the first tab order) and leaves when it
// is destroyed. Position is in the client pixels of its container (the window, or a frame).
class Control {
 public:
  explicit Control(Window& owner);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Window& window() const { return owner_; }

  int left() const { return bounds_.x; }
  int top() const { return bounds_.y; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  const Rect& bounds() const { return bounds_; }
  void Move(int left, int top);
  void Move(int left, int top, int width, int height);
  void SetSize(int width, int height);
  // Bounds in the window's client coordinates (container offsets added).
  Rect ClientBounds() const;

  // A control placed inside a frame moves with it and is clipped to it.
  void SetContainer(Control* container);
  Control* container() const { return container_; }

  bool visible() const { return visible_; }
  void SetVisible(bool v);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Visible and enabled, with every container too.
  bool IsLive() const;

  PointerShape pointer() const { return pointer_; }
  const PointerImage& pointer_image() const { return pointer_image_; }
  void SetPointer(PointerShape shape);
  void SetPointerImage(PointerImage image);

  int tab_index() const { return tab_index_; }
  void SetTabIndex(int index);
  virtual bool CanFocus() const { return false; }
  bool HasFocus() const;
  void SetFocus();

  // Letter after '&' in the caption (upper case), or 0.
  virtual char AccessKey() const { return 0; }
  // What Alt + the access key does (a button clicks; a frame hands focus on).
  virtual void OnAccessKey() {}
  // A mouse press that lands on it makes it the focus, when it can take one.
  virtual bool TakesMouse() const { return true; }
  // Paints every pixel of its bounds, so what lies under it need not be drawn first.
  virtual bool opaque() const { return false; }

  // Events. Handlers may be left empty.
  std::function<void(const MouseEvent&)> on_mouse_down;
  std::function<void(const MouseEvent&)> on_mouse_move;
  std::function<void(const MouseEvent&)> on_mouse_up;
  std::function<void()> on_click;
  std::function<void(KeyEvent&)> on_key_down;
  std::function<void(KeyEvent&)> on_key_up;
  std::function<void()> on_got_focus;
  std::function<void()> on_lost_focus;

  // Called by the window (coordinates relative to the control). The defaults call the handlers.
  virtual void HandleMouseDown(const MouseEvent& e);
  virtual void HandleMouseMove(const MouseEvent& e);
  virtual void HandleMouseUp(const MouseEvent& e, bool inside);
  // The key when the control has the focus; true when the control used it.
  virtual bool HandleKey(KeyEvent& e) { return false; }
  virtual void HandleFocus(bool gained);
  // Draws the control with the painter's origin at its top-left, clipped to it.
  virtual void Paint(Painter& p) {}

  // Asks the window to repaint.
  void Invalidate();

 private:
  Window& owner_;
  Rect bounds_;
  Control* container_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  PointerShape pointer_ = PointerShape::kDefault;
  PointerImage pointer_image_;
  int tab_index_ = 0;
};

}  // namespace zbx
