// The BMP reader behind every picture of the platform and the game (base/bmp_file.h).
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/draw/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto picture = zbx::DecodeBmp(std::span<const uint8_t>(data, size));
  if (picture && picture->empty()) __builtin_trap();
  return 0;
}
