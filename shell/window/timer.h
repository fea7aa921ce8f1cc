#pragma once

#include <cstdint>
#include <functional>

namespace zbx {

class Window;

// A window's timer: on_tick runs every interval milliseconds while enabled. Setting the
// interval or enabling it starts a new interval. Ticks that fall due while the window is
// blocked (a message box is open) are not made up: one tick comes when it is free again.
class Timer {
 public:
  explicit Timer(Window& owner);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  void SetInterval(int ms);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

  std::function<void()> on_tick;

  Window& window() const { return owner_; }
  bool armed() const { return enabled_ && interval_ > 0; }
  uint64_t due() const { return due_; }
  // Called by the event loop at a tick.
  void Fire(uint64_t now);

 private:
  void Restart();

  Window& owner_;
  int interval_ = 0;
  bool enabled_ = true;
  uint64_t due_ = 0;
};

}  // namespace zbx
