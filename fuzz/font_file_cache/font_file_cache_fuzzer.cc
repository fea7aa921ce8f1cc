// Any bytes as the font-file cache: whatever is read must write back and read again the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/backends/fonts/font_file_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = zbx::ParseFontFileCache(text);
  if (zbx::ParseFontFileCache(zbx::FormatFontFileCache(entries)) != entries) std::abort();
  return 0;
}
