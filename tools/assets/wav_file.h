#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zbx::assets {

// 8-bit mono PCM (unsigned, silence 128).
struct Pcm8Sound {
  uint32_t sample_rate = 0;
  std::vector<uint8_t> samples;
};

// A RIFF WAVE file: "fmt " chunk (PCM, 1 channel, 8 bits) then the "data" chunk; an odd-sized
// data chunk is followed by the pad byte RIFF asks for (not counted in the chunk size).
std::vector<uint8_t> EncodeWav8(const Pcm8Sound& sound);

// Reads a file written as above (any chunk order, unknown chunks skipped); false otherwise.
bool DecodeWav8(const std::vector<uint8_t>& bytes, Pcm8Sound* sound);

}  // namespace zbx::assets
