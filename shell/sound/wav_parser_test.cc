/*
 * Checks the WAV parser on generated files: playing lengths, the skipping of unknown chunks, and
 * refusals. The malformed cases each start from one good file and change it at fixed offsets, so
 * they depend on the exact 44-byte header that MakeTestWav writes.
 */
#include "shell/sound/wav_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "shell/testing/test_wav.h"

namespace zbx {
namespace {

using testing::MakeTestWav;
using Bytes = std::vector<uint8_t>;

// Overwrites four bytes in little-endian order, as WAV fields are stored; the vector must already
// reach at + 4.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}

TEST(WavParserTest, LengthsOfTheGameSoundsRoundUp) {
  struct Case {
    uint32_t rate;
    uint32_t bytes;
    uint32_t length_ms;
  };
  // 16384 bytes at 11025 per second take 1486.1 ms, hence 1487; an empty data chunk is valid and
  // lasts 0 ms.
  const Case cases[] = {{22050, 4174, 190},   {11025, 8706, 790},  {11025, 972, 89},
                        {11025, 16384, 1487}, {8000, 42028, 5254}, {8000, 0, 0}};
  for (const Case& c : cases) {
    Bytes wav = MakeTestWav(c.rate, c.bytes);
    auto info = ParseWav(wav);
    ASSERT_TRUE(info) << c.rate << " " << c.bytes;
    EXPECT_EQ(info->data_offset, 44u);
    EXPECT_EQ(info->data_size, c.bytes);
    EXPECT_EQ(info->LengthMs(), c.length_ms) << c.rate << " " << c.bytes;
  }
}

TEST(WavParserTest, SkipsOtherChunksWithTheirPadding) {
  Bytes wav = MakeTestWav(44100, 400, 2, 16);
  // An odd-sized LIST chunk (padded to even) between the format and the data.
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where the format chunk ends: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // format.
  wav.insert(wav.begin() + 36, list.begin(), list.end());
  auto info = ParseWav(wav);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->bits_per_sample, 16);
  EXPECT_EQ(info->data_offset, 44u + list.size());
  // 400 bytes in blocks of 4 make the 100 frames, or 2.27 ms, rounded up.
  EXPECT_EQ(info->LengthMs(), 3u);  // 100 frames at 44.1 kHz
}

TEST(WavParserTest, RefusesMalformedFiles) {
  const Bytes good = MakeTestWav(11025, 100);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // Offsets in the good file: 16 format chunk size, 20 format code, 22 channels, 24 sample rate,
  // 32 block size, 34 bits per sample, 40 data size. Renaming the format chunk to "junk" makes the
  // parser skip it and meet the data first.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"only RIFF", [](Bytes& b) { b.resize(4); }},
      {"not WAVE", [](Bytes& b) { b[8] = 'X'; }},
      {"no chunks", [](Bytes& b) { b.resize(12); }},
      {"header cut", [](Bytes& b) { b.resize(40); }},
      {"data past end", [](Bytes& b) { b.pop_back(); }},
      {"huge data size", [](Bytes& b) { Put32(b, 40, 0xFFFFFFFF); }},
      {"huge format size", [](Bytes& b) { Put32(b, 16, 0xFFFFFFF0); }},
      {"format too short", [](Bytes& b) { Put32(b, 16, 14); }},
      {"not PCM", [](Bytes& b) { Put16(b, 20, 3); }},
      {"no channels", [](Bytes& b) { Put16(b, 22, 0); }},
      {"zero rate", [](Bytes& b) { Put32(b, 24, 0); }},
      {"odd sample size", [](Bytes& b) { Put16(b, 34, 12); }},
      {"block size mismatch", [](Bytes& b) { Put16(b, 32, 2); }},
      {"data before format", [](Bytes& b) { std::memcpy(&b[12], "junk", 4); }},
  };
  for (const Case& c : cases) {
    Bytes wav = good;
    c.damage(wav);
    std::string error;
    EXPECT_FALSE(ParseWav(wav, &error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zbx
