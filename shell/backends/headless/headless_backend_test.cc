#include "shell/backends/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zbx {
namespace {

bool Inks(TextRenderer& text, const std::string& utf8) {
  const TextMask mask = text.Render(FontDesc{}, utf8);
  for (uint8_t c : mask.coverage)
    if (c != 0) return true;
  return false;
}

// Every backend holds its own text renderer over one font library: parting with one must leave
// the other's open fonts usable, whichever goes first.
TEST(HeadlessBackendTest, TwoAliveAtOnceEachOutlivesTheOther) {
  for (const bool first_goes_first : {true, false}) {
    SCOPED_TRACE(first_goes_first ? "first made goes first" : "last made goes first");
    auto first = std::make_unique<HeadlessBackend>();
    auto second = std::make_unique<HeadlessBackend>();
    ASSERT_TRUE(Inks(first->text(), "漢字 first"));
    ASSERT_TRUE(Inks(second->text(), "漢字 second"));
    std::unique_ptr<HeadlessBackend>& gone = first_goes_first ? first : second;
    std::unique_ptr<HeadlessBackend>& kept = first_goes_first ? second : first;
    gone.reset();
    // New text (not from the line cache) through the fonts the survivor already has open.
    EXPECT_TRUE(Inks(kept->text(), "漢字 after"));
    kept.reset();
  }
}

}  // namespace
}  // namespace zbx
