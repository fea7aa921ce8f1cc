/*
 * Walks the chunks of a WAV file held in memory and returns its format and the position of its
 * samples, or nothing and a reason. The format chunk is validated and stored first, and the first
 * data chunk ends the walk. Sizes are compared with the bytes that remain, not added to a position
 * first, so a huge size cannot wrap around.
 */
#include "shell/sound/wav_info.h"

#include <cstring>

#include "base/little_endian.h"

namespace zbx {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMaxSampleRate = 384000;
constexpr uint16_t kMaxChannels = 8;

bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Returns false in every case so that a check can report its reason and leave in one statement.
bool Fail(std::string* error, const char* reason) {
  if (error != nullptr) *error = reason;
  return false;
}

std::optional<WavInfo> Refuse(std::string* error, const char* reason) {
  Fail(error, reason);
  return std::nullopt;
}

bool ReadFormat(const uint8_t* p, size_t size, WavInfo* info, std::string* error) {
  // The fields read below end at byte 16; a longer chunk is accepted and its extra bytes are
  // ignored.
  if (size < 16) return Fail(error, "format chunk too short");
  if (Get16(p) != kFormatPcm) return Fail(error, "not PCM");
  info->channels = Get16(p + 2);
  info->sample_rate = Get32(p + 4);
  info->block_align = Get16(p + 12);
  info->bits_per_sample = Get16(p + 14);
  const uint16_t bits = info->bits_per_sample;
  if (info->channels == 0 || info->channels > kMaxChannels) {
    return Fail(error, "bad channel count");
  }
  if (info->sample_rate == 0 || info->sample_rate > kMaxSampleRate) {
    return Fail(error, "bad sample rate");
  }
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(error, "bad sample size");
  }
  // Two channels of 16 bits need a block of 2 * 2 = 4 bytes. LengthMs relies on this value.
  if (info->block_align != info->channels * (bits / 8)) {
    return Fail(error, "block size does not match the format");
  }
  return true;
}

}  // namespace

uint32_t WavInfo::LengthMs() const {
  const uint64_t bytes_per_second = static_cast<uint64_t>(sample_rate) * block_align;
  if (bytes_per_second == 0) return 0;
  // Adding the divisor less one rounds up: 972 bytes at 11025 per second give (972000 + 11024) /
  // 11025 = 89.
  return static_cast<uint32_t>((data_size * 1000ull + bytes_per_second - 1) / bytes_per_second);
}

std::optional<WavInfo> ParseWav(std::span<const uint8_t> bytes, std::string* error) {
  const uint8_t* base = bytes.data();
  if (bytes.size() < 12 || !Tag(base, "RIFF") || !Tag(base + 8, "WAVE")) {
    return Refuse(error, "not a RIFF WAVE file");
  }
  // Writers disagree on the RIFF size; the chunks are checked against the real end instead.
  const size_t end = bytes.size();
  WavInfo info;
  bool have_format = false;
  size_t pos = 12;
  while (true) {
    // pos never exceeds end here, so the unsigned subtraction cannot wrap.
    if (end - pos < 8) return Refuse(error, "no data chunk");
    const uint8_t* chunk = base + pos;
    const size_t size = Get32(chunk + 4);
    const size_t body = pos + 8;
    if (Tag(chunk, "data")) {
      if (!have_format) return Refuse(error, "data chunk before the format chunk");
      if (size > end - body) return Refuse(error, "data chunk runs past the end");
      info.data_offset = body;
      info.data_size = size;
      return info;
    }
    if (size > end - body) return Refuse(error, "chunk runs past the end");
    if (Tag(chunk, "fmt ")) {
      if (!ReadFormat(base + body, size, &info, error)) return std::nullopt;
      have_format = true;
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    pos = body + size + (size & 1);
    // Without this clamp a missing pad byte would leave pos one past end, and end - pos would
    // become a huge number.
    if (pos > end) pos = end;
  }
}

}  // namespace zbx
