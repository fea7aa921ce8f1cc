#include "shell/backends/headless/headless_backend.h"

namespace zbx {

void HeadlessBackend::AdvanceTo(uint64_t t) {
  if (t > clock_.NowMs()) clock_.Advance(t - clock_.NowMs());
}

void HeadlessBackend::WaitFor(uint64_t ms) { wait_until_ = clock_.NowMs() + ms; }

bool HeadlessBackend::WaitEvent(std::optional<uint64_t> deadline_ms, InputEvent* event) {
  for (;;) {
    if (!queue_.empty()) {
      *event = queue_.front();
      queue_.pop_front();
      return true;
    }
    if (wait_until_) {
      const uint64_t target = *wait_until_;
      if (deadline_ms && *deadline_ms < target) {
        AdvanceTo(*deadline_ms);
        return false;
      }
      AdvanceTo(target);
      wait_until_.reset();
      if (deadline_ms && *deadline_ms <= target) return false;
      continue;
    }
    // Time has already reached the deadline: let the loop tick before asking for more input.
    if (deadline_ms && *deadline_ms <= clock_.NowMs()) return false;
    if (idle_ == nullptr || !idle_->OnIdle()) {
      *event = InputEvent{InputType::kQuit};
      return true;
    }
  }
}

void HeadlessBackend::Present(const Surface& display) {
  frame_ = display;
  ++presents_;
}

void HeadlessBackend::SetPointer(PointerShape shape, const PointerImage* image) {
  pointer_ = shape;
}

void HeadlessBackend::WarpPointer(int x, int y) {
  pointer_pos_ = {x, y};
  // A real desktop reports the placed pointer as a move; so does this one.
  queue_.push_back({InputType::kMouseMove, 0, 0, 0, x, y});
}

}  // namespace zbx
