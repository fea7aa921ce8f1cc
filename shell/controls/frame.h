#pragma once

#include <string>
#include <string_view>

#include "shell/draw/color.h"
#include "shell/draw/font_desc.h"
#include "shell/window/control.h"

namespace zbx {

// A group frame: an etched box with a caption. Controls put inside it (SetContainer) take
// their places relative to it. Alt + the caption's "&" letter moves the focus to the first
// control after the frame in tab order.
class Frame : public Control {
 public:
  explicit Frame(Window& owner);

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  void SetFont(const FontDesc& font);
  void SetFont(std::string_view name, double size, bool bold = false, bool italic = false);
  void SetBackColor(Color c);
  // Puts a control inside the frame.
  void Add(Control& child) { child.SetContainer(this); }

  char AccessKey() const override;
  void OnAccessKey() override;
  void Paint(Painter& p) override;

 private:
  std::string caption_;
  FontDesc font_;
  Color back_color_ = 0xC0C0C0;
};

}  // namespace zbx
