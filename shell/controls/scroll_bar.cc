/*
 * Turns presses, drags and keys into changes of one value between min_ and max_, and draws the bar
 * from the same geometry. PartAt() finds the part under the pointer, ApplyStep() and Step() turn
 * it into a move, and SetValue() clamps and reports it; a thumb drag writes value_ straight from
 * the pointer position instead. pressed_, pressed_inside_ and the last pointer position carry a
 * press between the mouse handlers, the repeat timer and Paint(). Releasing the left button clears
 * pressed_ and stops the timer.
 */
#include "shell/controls/scroll_bar.h"

#include <algorithm>
#include <cstdlib>

#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"

namespace zbx {

ScrollBar::ScrollBar(Window& owner, Orientation orientation)
    : Control(owner), orientation_(orientation), repeat_(owner) {
  repeat_.on_tick = [this] { Repeat(); };
}

void ScrollBar::SetMin(int v) { SetRange(v, max_); }
void ScrollBar::SetMax(int v) { SetRange(min_, v); }

void ScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // std::clamp needs its bounds in order, and min_ may be the larger number.
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  // Raises on_change if the new range pushes the value: 8 in a range cut to 0 to 5 becomes 5.
  SetValue(std::clamp(value_, lo, hi));
  Invalidate();
}

void ScrollBar::SetValue(int v) {
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  Invalidate();
  if (on_change) on_change();
}

void ScrollBar::Step(int delta) {
  // Toward the maximum is up in number when max >= min, down otherwise.
  const int sign = max_ >= min_ ? 1 : -1;
  // With min 10 and max 0, a step of 1 from 5 gives 4. SetValue() stops it at the ends.
  SetValue(value_ + sign * delta);
}

int ScrollBar::Length() const {
  return orientation_ == Orientation::kHorizontal ? width() : height();
}
int ScrollBar::Thickness() const {
  return orientation_ == Orientation::kHorizontal ? height() : width();
}
int ScrollBar::ArrowLength() const {
  // On a short bar the arrows shrink to half the length each, so they never overlap.
  return std::min(classic::kScrollArrow, std::max(Length() / 2, 0));
}
// The thumb does not scale with the range: it is as long as the bar is thick, at least 8 pixels
// and at most an arrow's length. It is 0, meaning no thumb, when the trough is too short to hold
// it.
int ScrollBar::ThumbLength() const {
  const int track = Length() - 2 * ArrowLength();
  const int t = std::min(std::max(Thickness(), 8), classic::kScrollArrow);
  return track >= t ? t : 0;
}
int ScrollBar::ThumbStart() const {
  const int track = Length() - 2 * ArrowLength() - ThumbLength();
  const int span = std::abs(max_ - min_);
  if (span == 0 || track <= 0) return ArrowLength();
  const int pos = std::abs(value_ - min_);
  // Adding half the span rounds to the nearest pixel: with 100 pixels of travel and a range of 0
  // to 3, value 1 sits at 33 and value 2 at 67 past the arrow. The 64-bit product keeps a wide
  // range from overflowing.
  return ArrowLength() + static_cast<int>((static_cast<int64_t>(pos) * track + span / 2) / span);
}

// The inverse of ThumbStart(), for dragging. Half the track is added with the sign of span, since
// division truncates toward zero: with 100 pixels of travel, offset 33 gives 1 for a range of 0 to
// 3, and 2 for a range of 3 to 0.
int ScrollBar::ValueAtThumbStart(int start) const {
  const int track = Length() - 2 * ArrowLength() - ThumbLength();
  const int span = max_ - min_;
  if (track <= 0) return value_;
  const int pos = std::clamp(start - ArrowLength(), 0, track);
  return min_ + static_cast<int>((static_cast<int64_t>(pos) * span +
                                  (span >= 0 ? track / 2 : -track / 2)) / track);
}

int ScrollBar::Along(const MouseEvent& e) const {
  return orientation_ == Orientation::kHorizontal ? e.x : e.y;
}

// The arrows are tested first, so they still work on a bar too short for a thumb; the trough
// between them is then kNone.
ScrollBar::Part ScrollBar::PartAt(int along) const {
  if (along < ArrowLength()) return Part::kLessArrow;
  if (along >= Length() - ArrowLength()) return Part::kMoreArrow;
  if (ThumbLength() == 0) return Part::kNone;
  if (along < ThumbStart()) return Part::kLessPage;
  if (along >= ThumbStart() + ThumbLength()) return Part::kMorePage;
  return Part::kThumb;
}

void ScrollBar::ApplyStep(Part part) {
  switch (part) {
    case Part::kLessArrow: Step(-small_); break;
    case Part::kMoreArrow: Step(small_); break;
    case Part::kLessPage: Step(-large_); break;
    case Part::kMorePage: Step(large_); break;
    default: break;
  }
}

void ScrollBar::HandleMouseDown(const MouseEvent& e) {
  Control::HandleMouseDown(e);
  if (e.button != kLeftButton) return;
  const int along = Along(e);
  pressed_ = PartAt(along);
  pressed_inside_ = true;
  pointer_x_ = e.x;
  pointer_y_ = e.y;
  if (pressed_ == Part::kThumb) {
    // Where on the thumb it was grabbed. Moves subtract this, so the thumb does not jump to put
    // its start under the pointer.
    grab_offset_ = along - ThumbStart();
    drag_start_ = value_;
    return;
  }
  ApplyStep(pressed_);
  Invalidate();
  // The first step has already been made above; the timer waits the longer delay before repeating
  // it.
  if (pressed_ != Part::kNone) repeat_.SetInterval(kRepeatDelayMs);
}

void ScrollBar::Repeat() {
  if (pressed_ == Part::kNone || pressed_ == Part::kThumb) {
    repeat_.SetInterval(0);
    return;
  }
  // The first tick comes after the long delay and switches to the short interval for the rest of
  // the hold.
  if (repeat_.interval() != kRepeatIntervalMs) repeat_.SetInterval(kRepeatIntervalMs);
  // The part moves under a still pointer as the thumb moves, so it is asked afresh.
  const bool inside = PartRect(pressed_).Contains(pointer_x_, pointer_y_);
  if (inside != pressed_inside_) {
    pressed_inside_ = inside;
    Invalidate();
  }
  // Outside the part the timer keeps running without stepping, so repeating resumes when the
  // pointer comes back.
  if (inside) ApplyStep(pressed_);
}

void ScrollBar::HandleMouseMove(const MouseEvent& e) {
  Control::HandleMouseMove(e);
  // Kept for Repeat(), which has no mouse event of its own to ask.
  pointer_x_ = e.x;
  pointer_y_ = e.y;
  if (pressed_ == Part::kThumb) {
    const int v = ValueAtThumbStart(Along(e) - grab_offset_);
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    const int clamped = std::clamp(v, lo, hi);
    if (clamped != value_) {
      value_ = clamped;  // the drag reports on_change once, at its end
      Invalidate();
      if (on_scroll) on_scroll();
    }
    return;
  }
  if (pressed_ != Part::kNone) {
    const bool inside = PartRect(pressed_).Contains(e.x, e.y);
    if (inside != pressed_inside_) {
      pressed_inside_ = inside;
      Invalidate();
    }
  }
}

void ScrollBar::HandleMouseUp(const MouseEvent& e, bool inside) {
  Control::HandleMouseUp(e, inside);
  if (e.button != kLeftButton) return;
  // The part is saved and the press state cleared before on_change runs, so a handler finds the
  // bar already released.
  const Part was = pressed_;
  pressed_ = Part::kNone;
  repeat_.SetInterval(0);
  Invalidate();
  // A thumb dragged away and back to its starting value reports no change. Arrow and trough steps
  // have already reported theirs through SetValue().
  if (was == Part::kThumb && value_ != drag_start_ && on_change) on_change();
}

bool ScrollBar::HandleKey(KeyEvent& e) {
  const bool horizontal = orientation_ == Orientation::kHorizontal;
  switch (e.key_code) {
    case kKeyLeft:
    case kKeyUp:
      // Refuses arrow keys of the other axis: Up on a horizontal bar returns false and moves
      // nothing.
      if ((e.key_code == kKeyLeft) != horizontal) return false;
      Step(-small_);
      return true;
    case kKeyRight:
    case kKeyDown:
      if ((e.key_code == kKeyRight) != horizontal) return false;
      Step(small_);
      return true;
    case kKeyPageUp: Step(-large_); return true;
    case kKeyPageDown: Step(large_); return true;
    case kKeyHome: SetValue(min_); return true;
    case kKeyEnd: SetValue(max_); return true;
    default: return false;
  }
}

// The rectangles match the spans PartAt() tests. The two trough parts depend on ThumbStart(), so
// their size changes with the value.
Rect ScrollBar::PartRect(Part part) const {
  int start = 0, len = 0;
  switch (part) {
    case Part::kLessArrow: start = 0; len = ArrowLength(); break;
    case Part::kMoreArrow: start = Length() - ArrowLength(); len = ArrowLength(); break;
    case Part::kLessPage: start = ArrowLength(); len = ThumbStart() - start; break;
    case Part::kMorePage:
      start = ThumbStart() + ThumbLength();
      len = Length() - ArrowLength() - start;
      break;
    case Part::kThumb: start = ThumbStart(); len = ThumbLength(); break;
    case Part::kNone: return {};
  }
  return orientation_ == Orientation::kHorizontal ? Rect{start, 0, len, height()}
                                                  : Rect{0, start, width(), len};
}

void ScrollBar::Paint(Painter& p) {
  const bool horizontal = orientation_ == Orientation::kHorizontal;
  const bool live = IsLive();
  const Rect track = horizontal ? Rect{ArrowLength(), 0, Length() - 2 * ArrowLength(), height()}
                                : Rect{0, ArrowLength(), width(), Length() - 2 * ArrowLength()};
  Rect pressed_page;
  // The pressed look is dropped while the pointer is off the part, though the press itself goes
  // on.
  if ((pressed_ == Part::kLessPage || pressed_ == Part::kMorePage) && pressed_inside_)
    pressed_page = PartRect(pressed_);
  classic::DrawScrollTrack(p, track, pressed_page);
  const bool less_down = pressed_ == Part::kLessArrow && pressed_inside_;
  const bool more_down = pressed_ == Part::kMoreArrow && pressed_inside_;
  classic::DrawArrowButton(p, PartRect(Part::kLessArrow),
                           horizontal ? classic::Arrow::kLeft : classic::Arrow::kUp, less_down,
                           live);
  classic::DrawArrowButton(p, PartRect(Part::kMoreArrow),
                           horizontal ? classic::Arrow::kRight : classic::Arrow::kDown,
                           more_down, live);
  // An empty range or a bar that is not live shows no thumb, even where there is room for one.
  if (ThumbLength() > 0 && live && min_ != max_) {
    const Rect thumb = PartRect(Part::kThumb);
    p.FillRect(thumb, 0xC0C0C0);
    classic::DrawRaised(p, thumb);
    if (HasFocus()) p.DrawDottedRect(thumb.Inset(3), 0x000000);
  }
}

}  // namespace zbx
