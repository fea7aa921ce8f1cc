#pragma once

#include <string>
#include <string_view>

#include "shell/draw/color.h"
#include "shell/draw/font_desc.h"
#include "shell/window/control.h"

namespace zbx {

enum class Alignment { kLeft, kRight, kCenter };

// A caption on the window. Transparent by default; with auto_size it takes the size of its
// text, which also makes it the tool to measure text in a font (a hidden DummyLabel).
// Line feeds in the caption start new lines.
class Label : public Control {
 public:
  explicit Label(Window& owner);

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  const FontDesc& font() const { return font_; }
  void SetFont(const FontDesc& font);
  void SetFont(std::string_view name, double size, bool bold = false, bool italic = false);
  Color fore_color() const { return fore_color_; }
  void SetForeColor(Color c);
  void SetBackColor(Color c);
  void SetTransparent(bool on);
  bool auto_size() const { return auto_size_; }
  void SetAutoSize(bool on);
  void SetAlignment(Alignment a);

  // Size of the caption in the label's font.
  Size TextExtent() const;
  void Paint(Painter& p) override;

 private:
  void Fit();

  std::string caption_;
  FontDesc font_;
  Color fore_color_ = 0x000000;
  Color back_color_ = 0xC0C0C0;
  bool transparent_ = true;
  bool auto_size_ = false;
  Alignment alignment_ = Alignment::kLeft;
};

}  // namespace zbx
