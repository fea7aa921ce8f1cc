#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zbx {

// What a player needs to know of a PCM WAV file.
struct WavInfo {
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint16_t bits_per_sample = 0;
  uint16_t block_align = 0;  // bytes per sample frame, all channels
  size_t data_offset = 0;    // the samples, within the file's bytes
  size_t data_size = 0;

  // Playing time in milliseconds, rounded up: a caller waiting that long has heard it all.
  uint32_t LengthMs() const;
};

// Reads the header of an uncompressed PCM WAV file (RIFF "WAVE", a "fmt " chunk before the
// "data" chunk, other chunks skipped). Every size is checked against the bytes at hand: a
// truncated or inconsistent file is refused with a reason in `error`, never read past its end.
std::optional<WavInfo> ParseWav(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace zbx
