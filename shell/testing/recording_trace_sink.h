#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/core/trace_sink.h"

namespace zbx::testing {

// Keeps every reported line for a test to compare.
class RecordingTraceSink final : public TraceSink {
 public:
  void TraceLine(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zbx::testing
