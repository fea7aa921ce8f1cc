#pragma once

#include <string_view>

namespace zbx {

// Where platform services report what they do, one line each, for the headless runner's
// transcript ("sound 16 async", "setting K1QXV Player0 \"...\"", "file write K1QXV/x.DK1").
// Services hold a pointer that may be null: then nothing is reported.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void TraceLine(std::string_view line) = 0;
};

}  // namespace zbx
