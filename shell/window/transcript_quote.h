#pragma once

#include <string>
#include <string_view>

namespace zbx {

// Text as a transcript shows it: in double quotes, with \n for line feeds and \" \\ escaped.
inline std::string QuoteForTranscript(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace zbx
