#include "shell/settings/settings_trace.h"

namespace zbx {

std::string SettingTraceLine(std::string_view section, std::string_view key,
                             std::string_view value) {
  std::string line = "setting ";
  line.append(section).append(" ").append(key).append(" \"");
  for (char c : value) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '"':
        line += "\\\"";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      default:
        line += c;
    }
  }
  line += '"';
  return line;
}

}  // namespace zbx
