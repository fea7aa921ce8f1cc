#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// Collects key=value lines for the runner's `state` command.
class StateWriter {
 public:
  void Put(std::string_view key, std::string_view value) {
    lines_.push_back(std::string(key) + "=" + std::string(value));
  }
  void Put(std::string_view key, const char* value) { Put(key, std::string_view(value)); }
  void Put(std::string_view key, int64_t value) { Put(key, std::to_string(value)); }
  void Put(std::string_view key, int value) { Put(key, static_cast<int64_t>(value)); }
  void Put(std::string_view key, bool value) { Put(key, value ? "true" : "false"); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zbx
