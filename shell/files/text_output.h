#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/files/print_form.h"

namespace zbx {

// Builds the contents of a text file for output in the classic form; the whole text is then
// written at once with Files::WriteAll, so a file is never left half-written.
class TextOutput {
 public:
  // A number in print form, e.g. " 1250 ".
  TextOutput& PrintNumber(int64_t value) {
    text_ += FormatPrintNumber(value);
    return *this;
  }
  TextOutput& Print(std::string_view text) {
    text_ += text;
    return *this;
  }
  // Ends the line with CR LF.
  TextOutput& EndLine() {
    text_ += "\r\n";
    return *this;
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace zbx
