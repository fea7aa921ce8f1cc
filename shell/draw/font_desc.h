#pragma once

#include <string>

namespace zbx {

// A font as the screens name it: face, size in points (drawn at 96 dots per inch), style.
struct FontDesc {
  std::string name = "ＭＳ Ｐゴシック";
  double size = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

}  // namespace zbx
