/*
 * Looks up resources embedded in the test program and in a library it links, and compares whole
 * contents as well as misses from one table.
 */
#include "shell/resources/resources.h"

#include <gtest/gtest.h>

#include <string>

namespace zbx {
namespace {

// A type the test embeds under its own name, beside BITMAP.
constexpr std::string_view kSoundResource = "ZBRX_SOUND";

// Keeps a missing resource (nullopt) apart from an empty one (""), which a plain string would
// merge.
std::optional<std::string> Text(std::string_view type, int id) {
  auto bytes = FindResource(type, id);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

TEST(ResourcesTest, FindsEmbeddedFilesByTypeAndNumber) {
  struct Case {
    std::string_view type;
    int id;
    std::optional<std::string> bytes;
  };
  // The length 21 (4 + 4 + 13) is spelled out because a plain literal would end at its zero byte.
  const Case cases[] = {
      {kBitmapResource, 16, "BM fixture bitmap bytes"},
      {kSoundResource, 16, std::string("RIFF\x00\x01\x02\x03sound sixteen", 21)},
      {"zbrx_sound", 16, std::string("RIFF\x00\x01\x02\x03sound sixteen", 21)},
      {kSoundResource, 19, ""},
      {kSoundResource, 23, "library sound"},  // from a library the test links
      {kBitmapResource, 17, std::nullopt},
      {kSoundResource, 20, std::nullopt},
      {"WAVE", 16, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.type, c.id), c.bytes) << c.type << " " << c.id;
}

}  // namespace
}  // namespace zbx
