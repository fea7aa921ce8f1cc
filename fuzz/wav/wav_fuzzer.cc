// Parses arbitrary bytes as a WAV file; whatever it accepts must lie inside the input.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "shell/sound/wav_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto info = zbx::ParseWav(std::span<const uint8_t>(data, size));
  if (!info) return 0;
  if (info->data_offset > size || info->data_size > size - info->data_offset) std::abort();
  if (info->block_align == 0 || info->sample_rate == 0) std::abort();
  // Touch the first and last sample bytes so that a bad range shows under the sanitizers.
  volatile uint8_t sink = 0;
  if (info->data_size > 0) {
    sink = data[info->data_offset];
    sink = data[info->data_offset + info->data_size - 1];
  }
  (void)info->LengthMs();
  (void)sink;
  return 0;
}
