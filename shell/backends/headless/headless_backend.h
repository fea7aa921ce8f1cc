#pragma once

#include <deque>
#include <optional>

#include "shell/backends/fonts/ttf_text_renderer.h"
#include "shell/display/backend.h"

namespace zbx {

// Supplies input and time when the headless loop has nothing left to do.
class IdleHandler {
 public:
  virtual ~IdleHandler() = default;
  // Queue input (HeadlessBackend::Push) or time (WaitFor); false when there is no more.
  virtual bool OnIdle() = 0;
};

// A backend without a screen: a virtual clock that moves only when told, input pushed by a
// script, the last presented frame kept in memory, pointer and presentation recorded.
class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend() = default;

  Clock& clock() override { return clock_; }
  VirtualClock& virtual_clock() { return clock_; }
  TextRenderer& text() override { return text_; }
  bool WaitEvent(std::optional<uint64_t> deadline_ms, InputEvent* event) override;
  void Present(const Surface& display) override;
  void SetPointer(PointerShape shape, const PointerImage* image) override;
  void WarpPointer(int x, int y) override;
  void SetFullScreen(bool on) override { full_screen_ = on; }
  bool full_screen() const override { return full_screen_; }
  bool touch_play() const override { return touch_play_; }
  void set_touch_play(bool on) { touch_play_ = on; }
  DisplayMode DesktopMode() const override { return {1024, 768, 32}; }

  void SetIdleHandler(IdleHandler* handler) { idle_ = handler; }
  void Push(const InputEvent& e) { queue_.push_back(e); }
  // Lets virtual time run on by ms: timers due meanwhile tick in order.
  void WaitFor(uint64_t ms);
  bool waiting() const { return wait_until_.has_value(); }

  const Surface& frame() const { return frame_; }
  int presents() const { return presents_; }
  PointerShape pointer() const { return pointer_; }
  Point pointer_pos() const { return pointer_pos_; }

 private:
  void AdvanceTo(uint64_t t);

  VirtualClock clock_;
  TtfTextRenderer text_;
  IdleHandler* idle_ = nullptr;
  std::deque<InputEvent> queue_;
  std::optional<uint64_t> wait_until_;
  Surface frame_;
  int presents_ = 0;
  PointerShape pointer_ = PointerShape::kDefault;
  Point pointer_pos_;
  bool full_screen_ = false;
  bool touch_play_ = false;
};

}  // namespace zbx
