#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/window/transcript_quote.h"

namespace zbx {

// Collects key=value lines for the runner's `state` command. Values are escaped, so that each
// stays on its line; text that comes from outside the program (names, captions, paths, stored
// or read text) is written with PutText, quoted.
class StateWriter {
 public:
  void Put(std::string_view key, std::string_view value) {
    lines_.push_back(std::string(key) + "=" + EscapeForTranscript(value));
  }
  void Put(std::string_view key, const char* value) { Put(key, std::string_view(value)); }
  void Put(std::string_view key, int64_t value) { Put(key, std::to_string(value)); }
  void Put(std::string_view key, int value) { Put(key, static_cast<int64_t>(value)); }
  void Put(std::string_view key, bool value) { Put(key, value ? "true" : "false"); }

  // key="text"
  void PutText(std::string_view key, std::string_view text) {
    lines_.push_back(std::string(key) + "=" + QuoteForTranscript(text));
  }
  // key="a","b",... for a table of texts
  template <class Texts>
  void PutTexts(std::string_view key, const Texts& texts) {
    std::string line = std::string(key) + "=";
    bool first = true;
    for (const auto& text : texts) {
      if (!first) line += ",";
      line += QuoteForTranscript(text);
      first = false;
    }
    lines_.push_back(std::move(line));
  }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace zbx
