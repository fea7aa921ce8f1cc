#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/controls/scroll_bar.h"
#include "shell/draw/font_desc.h"
#include "shell/window/control.h"

namespace zbx {

// A list of text items in a sunken box, optionally kept sorted, with a vertical scroll bar
// when they do not fit. A click or the arrow keys select an item and raise on_click.
class ListBox : public Control {
 public:
  explicit ListBox(Window& owner);

  void SetSorted(bool on);
  void SetFont(const FontDesc& font);
  // Adds an item (at its sorted place when sorted) and returns its index.
  int AddItem(std::string_view text);
  void RemoveItem(int index);
  void Clear();
  int count() const { return static_cast<int>(items_.size()); }
  const std::string& item(int index) const { return items_[index]; }
  // Selected index, -1 for none.
  int list_index() const { return list_index_; }
  void SetListIndex(int index);
  std::string text() const { return list_index_ >= 0 ? items_[list_index_] : std::string(); }
  int top_index() const { return top_; }

  bool CanFocus() const override { return true; }
  void HandleMouseDown(const MouseEvent& e) override;
  bool HandleKey(KeyEvent& e) override;
  void Paint(Painter& p) override;

  int ItemHeight() const;
  int VisibleRows() const;

 private:
  void Layout();
  void ScrollIntoView();

  ScrollBar bar_;
  std::vector<std::string> items_;
  FontDesc font_;
  bool sorted_ = false;
  int list_index_ = -1;
  int top_ = 0;
};

}  // namespace zbx
