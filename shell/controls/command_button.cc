/*
 * Turns mouse, key and access-key input into one Click, and paints the matching state. A left
 * press starts tracking, moves update the pressed look, and the release ends both before any
 * handler runs. The default and cancel roles are stored in the window, not here.
 */
#include "shell/controls/command_button.h"

#include "shell/controls/access_key.h"
#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"
#include "shell/window/window.h"

namespace zbx {

CommandButton::CommandButton(Window& owner) : Control(owner), font_(classic::DialogFont()) {}

void CommandButton::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Invalidate();
}

void CommandButton::SetFont(const FontDesc& font) {
  font_ = font;
  Invalidate();
}

void CommandButton::SetFont(std::string_view name, double size, bool bold, bool italic) {
  SetFont(FontDesc{std::string(name), size, bold, italic});
}

void CommandButton::SetDefault(bool on) {
  if (on) window().SetDefaultButton(this);
  else if (window().default_button() == this) window().SetDefaultButton(nullptr);
  Invalidate();
}

void CommandButton::SetCancel(bool on) {
  if (on) window().SetCancelButton(this);
  else if (window().cancel_button() == this) window().SetCancelButton(nullptr);
}

void CommandButton::Click() {
  if (IsLive() && on_click) on_click();
}

char CommandButton::AccessKey() const { return AccessKeyOf(caption_); }

void CommandButton::OnAccessKey() {
  SetFocus();
  Click();
}

void CommandButton::HandleMouseDown(const MouseEvent& e) {
  if (e.button == kLeftButton) {
    tracking_ = true;
    pressed_ = true;
    Invalidate();
  }
  Control::HandleMouseDown(e);
}

void CommandButton::HandleMouseMove(const MouseEvent& e) {
  if (tracking_) {
    // Coordinates are relative to the button: at width 80, x 79 is inside and x 80 outside.
    // Dragging back in presses it again.
    const bool inside = e.x >= 0 && e.y >= 0 && e.x < width() && e.y < height();
    if (inside != pressed_) {
      pressed_ = inside;
      Invalidate();
    }
  }
  Control::HandleMouseMove(e);
}

void CommandButton::HandleMouseUp(const MouseEvent& e, bool inside) {
  // Releasing another mouse button leaves the tracking untouched.
  const bool was_tracking = tracking_ && e.button == kLeftButton;
  if (was_tracking) {
    tracking_ = false;
    pressed_ = false;
    Invalidate();
  }
  if (on_mouse_up) on_mouse_up(e);
  if (was_tracking && inside) Click();
}

bool CommandButton::HandleKey(KeyEvent& e) {
  // With any modifier held the key is not taken as a click.
  if ((e.key_code == kKeyReturn || e.key_code == kKeySpace) && e.shift == 0) {
    Click();
    return true;
  }
  return false;
}

bool CommandButton::LooksDefault() const {
  if (HasFocus()) return true;
  const Control* focus = window().focus();
  // The cast also gives null when nothing has the focus, so the default look yields only to
  // another focused CommandButton.
  return window().default_button() == this && dynamic_cast<const CommandButton*>(focus) == nullptr;
}

void CommandButton::Paint(Painter& p) {
  const Rect r{0, 0, width(), height()};
  classic::DrawButton(p, r, pressed_, LooksDefault());
  const Size s = classic::MeasureMnemonicText(p, caption_, font_);
  const int shift = pressed_ ? 1 : 0;
  // A caption 40 wide in a button 100 wide starts at x 30, or 31 while pressed.
  const Point at{(width() - s.width) / 2 + shift, (height() - s.height) / 2 + shift};
  if (enabled()) {
    classic::DrawMnemonicText(p, at, caption_, font_, 0x000000);
  } else {
    classic::DrawDisabledText(p, at, caption_, font_);
  }
  if (HasFocus()) p.DrawDottedRect(r.Inset(4), 0x000000);
}

}  // namespace zbx
