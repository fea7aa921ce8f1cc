#include "game/startup/display_mode_search.h"

#include <vector>

#include <gtest/gtest.h>

namespace zbx {
namespace {

DisplayModeSearch Search(const std::vector<DisplayMode>& modes, DisplayMode screen) {
  return SearchDisplayModes(
      [&](int k, DisplayMode* m) {
        if (k >= static_cast<int>(modes.size())) return false;
        *m = modes[static_cast<size_t>(k)];
        return true;
      },
      screen.width, screen.height, screen.bits);
}

TEST(DisplayModeSearchTest, TheLastMatchAtTheScreenDepthWins) {
  const auto found = Search({{640, 480, 16},
                             {640, 480, 32},
                             {1024, 768, 32},
                             {640, 480, 32},
                             {1024, 768, 32},
                             {800, 600, 32}},
                            {1024, 768, 32});
  EXPECT_TRUE(found.found_low_res);
  EXPECT_EQ(found.low_res_mode_index, 3);
  EXPECT_EQ(found.original_mode_index, 4);
}

TEST(DisplayModeSearchTest, AScreenAlreadyAt640x480IsBothModes) {
  const auto found = Search({{640, 480, 32}}, {640, 480, 32});
  EXPECT_TRUE(found.found_low_res);
  EXPECT_EQ(found.low_res_mode_index, 0);
  EXPECT_EQ(found.original_mode_index, 0);
}

TEST(DisplayModeSearchTest, No640x480AtTheScreenDepthLeavesTheDisplayAlone) {
  EXPECT_FALSE(Search({{640, 480, 16}, {1024, 768, 32}}, {1024, 768, 32}).found_low_res);
}

}  // namespace
}  // namespace zbx
