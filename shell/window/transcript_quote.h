#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zbx {

// Text as a transcript line may carry it: backslash escapes for the backslash, line feed (\n),
// carriage return (\r), tab (\t) and every other control character (\xNN), so that no text,
// whatever a store or file held, can end a line or start another.
inline std::string EscapeForTranscript(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Text as a transcript shows a value: escaped as above, in double quotes, \" inside.
inline std::string QuoteForTranscript(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') {
      out += "\\\"";
    } else {
      out += EscapeForTranscript(std::string_view(&c, 1));
    }
  }
  out += '"';
  return out;
}

}  // namespace zbx
