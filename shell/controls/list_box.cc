/*
 * Keeps a vector of strings with one selected index and a first shown row, and paints the rows
 * that fit. Clicks and keys become an index and go through SetListIndex(), which scrolls the row
 * into view and then raises on_click. The embedded bar and top_ hold the same position: the bar's
 * callbacks write top_, and ScrollIntoView() writes the bar. Adding, removing, clearing or
 * changing the font ends in Layout(), which derives the bar's range from the item count.
 */
#include "shell/controls/list_box.h"

#include <algorithm>

#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"
#include "shell/window/ui.h"

namespace zbx {

ListBox::ListBox(Window& owner)
    : Control(owner), bar_(owner, Orientation::kVertical), font_(classic::DialogFont()) {
  bar_.SetContainer(this);
  bar_.SetTabStop(false);
  bar_.SetVisible(false);
  bar_.SetRange(0, 0);
  bar_.on_change = [this] {
    top_ = bar_.value();
    Invalidate();
  };
  // A thumb drag raises only on_scroll until release, so sharing the handler makes the list follow
  // the thumb.
  bar_.on_scroll = bar_.on_change;
}

void ListBox::SetSorted(bool on) {
  sorted_ = on;
  if (on) std::sort(items_.begin(), items_.end());
  Invalidate();
}

void ListBox::SetFont(const FontDesc& font) {
  font_ = font;
  Layout();
}

int ListBox::AddItem(std::string_view text) {
  auto at = items_.end();
  // upper_bound puts a new item after those equal to it.
  if (sorted_) at = std::upper_bound(items_.begin(), items_.end(), std::string(text));
  const int index = static_cast<int>(at - items_.begin());
  items_.insert(at, std::string(text));
  // An insertion at or before the selected row pushes it down one; the index follows so the same
  // text stays selected.
  if (list_index_ >= index) ++list_index_;
  Layout();
  return index;
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(items_.begin() + index);
  if (list_index_ == index) list_index_ = -1;
  else if (list_index_ > index) --list_index_;
  Layout();
}

void ListBox::Clear() {
  items_.clear();
  list_index_ = -1;
  top_ = 0;
  Layout();
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) return;
  // Choosing the selected row again raises no on_click. Passing -1 clears a selection and does
  // raise it.
  if (index == list_index_) return;
  list_index_ = index;
  ScrollIntoView();
  Invalidate();
  if (on_click) on_click();
}

int ListBox::ItemHeight() const {
  // At least 1, because VisibleRows() and HandleMouseDown() divide by it.
  return std::max(1, window().ui().text().Measure(font_, "Ag").height);
}

// The 4 is the 2 pixel border at top and bottom: a height of 100 with 13 pixel rows gives 96 / 13
// = 7 whole rows.
int ListBox::VisibleRows() const { return std::max(1, (height() - 4) / ItemHeight()); }

void ListBox::Layout() {
  // The rows that do not fit are also the largest first row: 10 items with 7 visible give a range
  // of 0 to 3.
  const int extra = count() - VisibleRows();
  bar_.SetVisible(extra > 0);
  bar_.Move(width() - 2 - classic::kScrollArrow, 2, classic::kScrollArrow, height() - 4);
  bar_.SetLargeChange(VisibleRows());
  bar_.SetRange(0, std::max(extra, 0));
  top_ = std::clamp(top_, 0, std::max(extra, 0));
  Invalidate();
}

void ListBox::ScrollIntoView() {
  if (list_index_ < 0) return;
  if (list_index_ < top_) top_ = list_index_;
  // Makes the selection the last whole row: index 9 with 7 visible rows gives a top of 3.
  if (list_index_ >= top_ + VisibleRows()) top_ = list_index_ - VisibleRows() + 1;
  bar_.SetValue(top_);
}

void ListBox::HandleMouseDown(const MouseEvent& e) {
  if (on_mouse_down) on_mouse_down(e);
  if (e.button != kLeftButton) return;
  const int row = (e.y - 2) / ItemHeight();
  const int index = top_ + row;
  // The e.y test is needed because division truncates toward zero, so a click on the top border
  // would also count as row 0.
  if (e.y >= 2 && row < VisibleRows() && index < count()) SetListIndex(index);
}

bool ListBox::HandleKey(KeyEvent& e) {
  if (count() == 0) return false;
  // With nothing selected this is -1, so both Up and Down land on item 0.
  int next = list_index_;
  switch (e.key_code) {
    case kKeyUp: next = std::max(0, list_index_ - 1); break;
    case kKeyDown: next = std::min(count() - 1, list_index_ + 1); break;
    case kKeyHome: next = 0; break;
    case kKeyEnd: next = count() - 1; break;
    case kKeyPageUp: next = std::max(0, list_index_ - VisibleRows()); break;
    case kKeyPageDown: next = std::min(count() - 1, list_index_ + VisibleRows()); break;
    default: return false;
  }
  SetListIndex(next);
  return true;
}

void ListBox::Paint(Painter& p) {
  const Rect r{0, 0, width(), height()};
  p.FillRect(r, 0xFFFFFF);
  classic::DrawSunken(p, r);
  const int text_width = width() - 4 - (bar_.visible() ? classic::kScrollArrow : 0);
  p.Save();
  p.ClipTo({2, 2, text_width, height() - 4});
  const int h = ItemHeight();
  // One row more than fits whole, so a partial row shows at the bottom; the clip keeps it off the
  // border.
  for (int row = 0; row < VisibleRows() + 1 && top_ + row < count(); ++row) {
    const int index = top_ + row;
    const Rect line{2, 2 + row * h, text_width, h};
    const bool selected = index == list_index_;
    if (selected) p.FillRect(line, 0x800000);
    p.DrawText({line.x + 2, line.y}, items_[index], font_, selected ? 0xFFFFFF : 0x000000);
    if (selected && HasFocus()) p.DrawDottedRect(line, 0xFFFFFF);
  }
  p.Restore();
}

}  // namespace zbx
