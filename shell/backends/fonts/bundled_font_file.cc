// FindFontFile where the program brings its own fonts (the browser build): the cut-down copies
// of the faces font_face_table.cc names, in the folder $ZBX_FONT_DIR.
#include <array>
#include <cstdlib>
#include <string_view>

#include "shell/backends/fonts/font_file.h"

namespace zbx {

std::string FindFontFile(const std::string& family) {
  struct Entry {
    std::string_view family;
    std::string_view file;
  };
  static constexpr std::array<Entry, 5> kFiles = {{
      {"IPAGothic", "ipag.ttf"},
      {"IPAPGothic", "ipagp.ttf"},
      {"IPAMincho", "ipam.ttf"},
      {"IPAPMincho", "ipamp.ttf"},
      {"DejaVu Sans", "DejaVuSans.ttf"},
  }};
  const char* dir = std::getenv("ZBX_FONT_DIR");
  if (dir == nullptr || *dir == '\0') return "";
  // Like fontconfig, an unknown family gets a face that draws Japanese.
  std::string_view file = "ipagp.ttf";
  for (const Entry& e : kFiles) {
    if (e.family == family) file = e.file;
  }
  return std::string(dir) + "/" + std::string(file);
}

}  // namespace zbx
