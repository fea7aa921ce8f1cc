// The BMP reader behind the game's pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/picture/bmp_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto picture = zbx::DecodeBmpPicture(std::span<const uint8_t>(data, size));
  if (picture && picture->empty()) __builtin_trap();
  return 0;
}
