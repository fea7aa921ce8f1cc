#pragma once

#include <cstdint>

namespace zbx {

// Milliseconds since an arbitrary start. The SDL backend reads the real monotonic clock; the
// headless backend keeps a virtual one that only moves when the script or a waiting sound says.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t NowMs() const = 0;
  // Holds the calling thread for ms milliseconds (a synchronous sound does this). On a virtual
  // clock the time simply jumps; nothing else runs meanwhile, as on the real one.
  virtual void Sleep(uint64_t ms) = 0;
};

// A virtual clock for the headless backend and for tests.
class VirtualClock final : public Clock {
 public:
  uint64_t NowMs() const override { return now_; }
  void Sleep(uint64_t ms) override { now_ += ms; }
  void Advance(uint64_t ms) { now_ += ms; }

 private:
  uint64_t now_ = 0;
};

}  // namespace zbx
