#include "tools/assets/wav_file.h"

#include <cstring>

#include "base/little_endian.h"

namespace zbx::assets {
namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

bool TagIs(const std::vector<uint8_t>& in, size_t at, const char* tag) {
  return std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> EncodeWav8(const Pcm8Sound& sound) {
  const uint32_t data = static_cast<uint32_t>(sound.samples.size());
  const uint32_t pad = data & 1;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, 4 + (8 + 16) + (8 + data + pad));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, sound.sample_rate);
  Put32(out, sound.sample_rate);  // bytes per second
  Put16(out, 1);                  // block align
  Put16(out, 8);                  // bits per sample
  PutTag(out, "data");
  Put32(out, data);
  out.insert(out.end(), sound.samples.begin(), sound.samples.end());
  if (pad) out.push_back(0x80);
  return out;
}

bool DecodeWav8(const std::vector<uint8_t>& in, Pcm8Sound* sound) {
  if (in.size() < 12 || !TagIs(in, 0, "RIFF") || !TagIs(in, 8, "WAVE")) return false;
  bool have_format = false, have_data = false;
  size_t at = 12;
  while (at + 8 <= in.size()) {
    const uint32_t size = Get32(in, at + 4);
    const size_t body = at + 8;
    if (size > in.size() - body) return false;
    if (TagIs(in, at, "fmt ")) {
      if (size < 16 || Get16(in, body) != 1 || Get16(in, body + 2) != 1 ||
          Get16(in, body + 14) != 8)
        return false;
      sound->sample_rate = Get32(in, body + 4);
      have_format = true;
    } else if (TagIs(in, at, "data")) {
      sound->samples.assign(in.begin() + body, in.begin() + body + size);
      have_data = true;
    }
    at = body + size + (size & 1);
  }
  return have_format && have_data;
}

}  // namespace zbx::assets
