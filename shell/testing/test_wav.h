/*
 * Builds a WAV file in memory with a 44-byte header followed by a repeating sample pattern.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace zbx::testing {

// A PCM WAV file of `data_bytes` bytes of silence-ish samples, for sound tests and fixtures.
inline std::vector<uint8_t> MakeTestWav(uint32_t sample_rate, uint32_t data_bytes,
                                        uint16_t channels = 1, uint16_t bits = 8) {
  // Sized up front, because the helpers below write by index and never grow the vector.
  std::vector<uint8_t> wav(44 + static_cast<size_t>(data_bytes));
  size_t at = 0;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) wav[at++] = static_cast<uint8_t>(t[i]);
  };
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 44 + data_bytes - 8.
  put(36 + data_bytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(channels, 2);
  put(sample_rate, 4);
  put(sample_rate * block, 4);
  put(block, 2);
  put(bits, 2);
  tag("data");
  put(data_bytes, 4);
  // Bytes cycle from 128, the midpoint of 8-bit samples, to 134.
  for (uint32_t i = 0; i < data_bytes; ++i) wav[at++] = static_cast<uint8_t>(128 + (i % 7));
  return wav;
}

}  // namespace zbx::testing
