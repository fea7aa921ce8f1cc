#pragma once

#include <functional>

#include "shell/window/control.h"
#include "shell/window/timer.h"

namespace zbx {

enum class Orientation { kHorizontal, kVertical };

// A scroll bar. The minimum sits at the left (top) end and the maximum at the right (bottom)
// end; the minimum may be the larger number, and the value then falls toward the right.
// Arrows step by small_change, clicks in the trough by large_change, the thumb drags; each
// change of the value raises on_change (a drag raises on_scroll while moving and on_change
// when released). A held arrow or trough repeats its step (after kRepeatDelayMs, then every
// kRepeatIntervalMs) while the pointer stays on it; a held trough stops when the thumb reaches
// the pointer. Keys while focused: arrows, Page Up/Down, Home, End.
class ScrollBar : public Control {
 public:
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 50;

  ScrollBar(Window& owner, Orientation orientation = Orientation::kHorizontal);

  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  int small_change() const { return small_; }
  int large_change() const { return large_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetRange(int min, int max);
  // Clamped into the range; raises on_change when it differs from the current value.
  void SetValue(int v);
  void SetSmallChange(int v) { small_ = v; }
  void SetLargeChange(int v) { large_ = v; }
  // Whether Tab stops at it (a list box's own bar does not).
  void SetTabStop(bool on) { tab_stop_ = on; }

  std::function<void()> on_change;
  std::function<void()> on_scroll;

  // Moves the value by delta steps toward the maximum (negative: toward the minimum).
  void Step(int delta);

  bool CanFocus() const override { return tab_stop_; }
  void HandleMouseDown(const MouseEvent& e) override;
  void HandleMouseMove(const MouseEvent& e) override;
  void HandleMouseUp(const MouseEvent& e, bool inside) override;
  bool HandleKey(KeyEvent& e) override;
  void Paint(Painter& p) override;

  // Geometry along the bar, in pixels from its start.
  int Length() const;
  int Thickness() const;
  int ArrowLength() const;
  int ThumbLength() const;
  int ThumbStart() const;

 private:
  enum class Part { kNone, kLessArrow, kMoreArrow, kLessPage, kMorePage, kThumb };
  Part PartAt(int along) const;
  int Along(const MouseEvent& e) const;
  int ValueAtThumbStart(int start) const;
  void ApplyStep(Part part);
  void Repeat();
  Rect PartRect(Part part) const;

  Orientation orientation_;
  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  int small_ = 1;
  int large_ = 1;
  bool tab_stop_ = true;
  Part pressed_ = Part::kNone;
  bool pressed_inside_ = false;
  int grab_offset_ = 0;
  int drag_start_ = -1;
  int pointer_x_ = 0;  // where the held button last was, in the bar's coordinates
  int pointer_y_ = 0;
  Timer repeat_;
};

}  // namespace zbx
