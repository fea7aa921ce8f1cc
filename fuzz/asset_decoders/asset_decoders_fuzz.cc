// The asset tools read WAV and 24-bit BMP files back (contact sheet, tests): any bytes must be
// refused or read without overrunning, and what is read must survive writing and reading again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/assets/bmp24_file.h"
#include "tools/assets/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  zbx::assets::Pcm8Sound sound;
  if (zbx::assets::DecodeWav8(bytes, &sound)) {
    zbx::assets::Pcm8Sound again;
    if (!zbx::assets::DecodeWav8(zbx::assets::EncodeWav8(sound), &again) ||
        again.samples != sound.samples || again.sample_rate != sound.sample_rate)
      std::abort();
  }
  zbx::assets::RgbImage image;
  if (size < (1 << 20) && zbx::assets::DecodeBmp24(bytes, &image)) {
    zbx::assets::RgbImage again;
    if (!zbx::assets::DecodeBmp24(zbx::assets::EncodeBmp24(image), &again) ||
        again.pixels != image.pixels)
      std::abort();
  }
  return 0;
}
