#pragma once

#include <string>
#include <string_view>

#include "shell/draw/font_desc.h"
#include "shell/window/control.h"

namespace zbx {

// A push button: 3-D face, caption with an optional "&" access key, pressed while the mouse
// holds it, Click on release inside, Enter or Space while it has the focus. The window's
// default button answers Enter and its cancel button Escape (Window::SetDefaultButton).
class CommandButton : public Control {
 public:
  explicit CommandButton(Window& owner);

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  const FontDesc& font() const { return font_; }
  void SetFont(const FontDesc& font);
  void SetFont(std::string_view name, double size, bool bold = false, bool italic = false);
  void SetDefault(bool on);  // this window's default button
  void SetCancel(bool on);   // this window's cancel button
  bool pressed() const { return pressed_; }

  // Runs the click as a press would.
  void Click();

  bool CanFocus() const override { return true; }
  char AccessKey() const override;
  void OnAccessKey() override;
  void HandleMouseDown(const MouseEvent& e) override;
  void HandleMouseMove(const MouseEvent& e) override;
  void HandleMouseUp(const MouseEvent& e, bool inside) override;
  bool HandleKey(KeyEvent& e) override;
  void Paint(Painter& p) override;

 private:
  bool LooksDefault() const;

  std::string caption_;
  FontDesc font_;
  bool pressed_ = false;
  bool tracking_ = false;
};

}  // namespace zbx
