/*
 * Keeps a timer's due time on the UI clock and runs its handler when fired.
 */
#include "shell/window/timer.h"

#include "shell/window/ui.h"
#include "shell/window/window.h"

namespace zbx {

Timer::Timer(Window& owner) : owner_(owner) { owner_.AddTimer(this); }

Timer::~Timer() { owner_.RemoveTimer(this); }

void Timer::Restart() { due_ = owner_.ui().clock().NowMs() + static_cast<uint64_t>(interval_); }

void Timer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  Restart();
}

void Timer::SetEnabled(bool on) {
  if (on && !enabled_) Restart();
  enabled_ = on;
}

void Timer::Fire(uint64_t now) {
  const uint64_t next = due_ + static_cast<uint64_t>(interval_);
  // With interval 50 and due 100, firing at 120 gives 150, but firing at 180 gives 230, dropping
  // missed ticks.
  due_ = next > now ? next : now + static_cast<uint64_t>(interval_);
  if (on_tick) on_tick();
}

}  // namespace zbx
