#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/help/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const zbx::HelpBlock& b : zbx::ParseHelpText(text))
    zbx::WrapText(b.text, 60, [](std::string_view s) { return static_cast<int>(s.size()) * 3; });
  return 0;
}
