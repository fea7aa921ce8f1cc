#include <cstddef>
#include <cstdint>

#include "shell/draw/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zbx::DecodeBmp(data, size);
  return 0;
}
