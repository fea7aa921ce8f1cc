#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/display/pointer.h"
#include "shell/draw/canvas.h"
#include "shell/draw/geometry.h"
#include "shell/window/events.h"
#include "shell/window/state_writer.h"

namespace zbx {

class Control;
class Timer;
class Ui;

// A window (a screen, a dialog, a message box). Subclass it, declare its controls and timers
// as members, and override the events you need. Create it with Ui::Open<T>(); the Ui owns it
// until it is unloaded. Geometry is outer size and position in display pixels; drawing and
// mouse coordinates are client pixels. The client area is a persistent drawing surface.
class Window {
 public:
  Window(Ui& ui, std::string name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Ui& ui() const { return ui_; }
  const std::string& name() const { return name_; }

  // --- Geometry (outer, display pixels) ---
  int left() const { return outer_.x; }
  int top() const { return outer_.y; }
  int width() const { return outer_.width; }
  int height() const { return outer_.height; }
  Rect outer_rect() const { return outer_; }
  void Move(int left, int top);
  void Move(int left, int top, int width, int height);
  void SetSize(int width, int height);
  void CenterOnScreen();
  // Client area in display coordinates, and its size.
  Rect client_rect() const;
  int client_width() const { return client_rect().width; }
  int client_height() const { return client_rect().height; }

  BorderStyle border_style() const { return border_; }
  void SetBorderStyle(BorderStyle b);
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  Color back_color() const { return canvas_.back_color; }
  // Sets the background colour and clears the surface to it.
  void SetBackColor(Color c);
  // Keys go to the window's OnKeyDown before its controls.
  bool key_preview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  // The help file's topic F1 opens at while this window is active ("" the beginning).
  const std::string& help_topic() const { return help_topic_; }
  void SetHelpTopic(std::string_view topic) { help_topic_ = std::string(topic); }

  // --- Drawing ---
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }
  // Repaint at the next idle moment (many requests make one repaint).
  void Invalidate();
  // Composes the display and presents it now, before returning.
  void Refresh();

  // --- Pointer over the window (overrides its controls' unless default) ---
  PointerShape pointer() const { return pointer_; }
  void SetPointer(PointerShape shape);
  void SetPointerImage(PointerImage image);
  const PointerImage& pointer_image() const { return pointer_image_; }

  // --- Life ---
  // Shows the window on top and activates it. kModal returns only when the window is hidden or
  // unloaded, and meanwhile the other windows take no input.
  void Show(ShowMode mode = ShowMode::kModeless);
  void Hide();
  // Runs OnQueryUnload (which may cancel) and OnUnload, then the window is gone; the object
  // itself is destroyed later, so the handler that called this may finish. False: cancelled.
  bool Unload();
  bool visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  bool active() const;
  bool modal() const { return modal_; }
  void BringToFront();
  void SetTopMost(bool on);
  bool top_most() const { return top_most_; }

  // --- Focus ---
  Control* focus() const { return focus_; }
  void SetFocus(Control* c);
  // Moves the focus along the tab order (backwards with reverse).
  void FocusNext(bool reverse);
  // The buttons that Enter and Escape press.
  void SetDefaultButton(Control* c) { default_button_ = c; }
  void SetCancelButton(Control* c) { cancel_button_ = c; }
  Control* default_button() const { return default_button_; }
  Control* cancel_button() const { return cancel_button_; }

  // --- Events: override what the window handles ---
  virtual void OnLoad() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnGotFocus() {}
  virtual void OnQueryUnload(UnloadMode mode, bool* cancel) {}
  virtual void OnUnload() {}
  virtual void OnKeyDown(KeyEvent& e) {}
  virtual void OnKeyUp(KeyEvent& e) {}
  virtual void OnMouseDown(const MouseEvent& e) {}
  virtual void OnMouseMove(const MouseEvent& e) {}
  virtual void OnMouseUp(const MouseEvent& e) {}
  // The wheel turned over the window: notches away from the user are positive.
  virtual void OnMouseWheel(int notches) {}
  virtual void OnClick() {}
  // The window's own key=value lines for the runner's `state` command.
  virtual void DumpState(StateWriter& out) const {}

  // --- Used by the Ui and the controls ---
  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<Timer*>& timers() const { return timers_; }
  void AddControl(Control* c);
  void RemoveControl(Control* c);
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  // The live control under a client point (topmost first), or null.
  Control* ControlAt(int x, int y) const;
  std::vector<Control*> TabOrder() const;
  void set_loaded(bool on) { loaded_ = on; }
  void set_visible(bool on) { visible_ = on; }
  void set_modal(bool on) { modal_ = on; }
  void set_focus_raw(Control* c) { focus_ = c; }

 private:
  void ResizeCanvas();

  Ui& ui_;
  std::string name_;
  Rect outer_{0, 0, 640, 480};
  BorderStyle border_ = BorderStyle::kFixed;
  std::string caption_;
  bool key_preview_ = false;
  std::string help_topic_;
  Canvas canvas_;
  PointerShape pointer_ = PointerShape::kDefault;
  PointerImage pointer_image_;
  bool visible_ = false;
  bool loaded_ = false;
  bool modal_ = false;
  bool top_most_ = false;
  Control* focus_ = nullptr;
  Control* default_button_ = nullptr;
  Control* cancel_button_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
};

}  // namespace zbx
