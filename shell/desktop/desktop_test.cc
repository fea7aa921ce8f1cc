/*
 * Runs a small application on the headless harness to check the desktop's modes and its key
 * sending. The application opens one window that records key codes. The first test follows the two
 * full-screen causes on and off; the second looks at the recorded keys during and after the
 * handler that sent one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/display/key_codes.h"
#include "shell/script/headless_harness.h"

namespace zbx {
namespace {

class KeyWindow : public Window {
 public:
  using Window::Window;
  // The event is left as it came, so a recorded F1 still counts as unhandled and goes on to the
  // help.
  void OnKeyDown(KeyEvent& e) override { keys.push_back(e.key_code); }
  std::vector<int> keys;
};

class DesktopApp : public Application {
 public:
  void Start(Platform& p) override { p.ui().Open<KeyWindow>("Keys")->Show(); }
};

TEST(Desktop, LowResolutionModeAndHiddenTaskBarMeanFullScreen) {
  HeadlessHarness h([] { return std::make_unique<DesktopApp>(); });
  h.Run([&](Platform& p) {
    Desktop& d = p.desktop();
    // The start-up mode is the desktop's; 640 x 480 follows it in the list.
    DisplayMode m;
    ASSERT_TRUE(d.EnumDisplayMode(0, &m));
    EXPECT_EQ(m, (DisplayMode{1024, 768, 32}));
    ASSERT_TRUE(d.EnumDisplayMode(1, &m));
    EXPECT_EQ(m, (DisplayMode{640, 480, 32}));
    EXPECT_FALSE(d.EnumDisplayMode(2, &m));
    EXPECT_EQ(d.ScreenWidth(), 1024);

    EXPECT_TRUE(d.ChangeDisplayMode({640, 480, 32}));
    EXPECT_TRUE(p.backend().full_screen());
    EXPECT_EQ(d.ScreenWidth(), 640);
    EXPECT_EQ(d.ScreenHeight(), 480);
    d.HideTaskBar();
    // This clears only the mode flag; full screen lasts until ShowTaskBar clears the other one.
    EXPECT_TRUE(d.ChangeDisplayMode({1024, 768, 32}));
    EXPECT_TRUE(p.backend().full_screen());  // the task bar is still hidden
    d.ShowTaskBar();
    EXPECT_FALSE(p.backend().full_screen());
    // 800 x 600 is neither the desktop's mode nor the low one, so it is refused and the width
    // stays 1024.
    EXPECT_FALSE(d.ChangeDisplayMode({800, 600, 32}));
    EXPECT_EQ(d.ScreenWidth(), 1024);
  });
}

TEST(Desktop, SentKeysArriveAfterTheRunningHandler) {
  HeadlessHarness h([] { return std::make_unique<DesktopApp>(); });
  std::vector<int> during;
  h.Run([&](Platform& p) {
    p.desktop().SendKey(kKeyF1);
    // Copied inside the handler, to catch the list before the sent key can be delivered.
    during = p.ui().Find<KeyWindow>()->keys;
  });
  EXPECT_TRUE(during.empty());
  std::vector<int> after;
  // The second Run on the same harness finds the window still open, now with exactly one key.
  h.Run([&](Platform& p) { after = p.ui().Find<KeyWindow>()->keys; });
  EXPECT_EQ(after, std::vector<int>{kKeyF1});
  // F1 that nobody swallowed opens the help viewer.
  const std::vector<std::string> t = h.transcript();
  EXPECT_NE(std::find(t.begin(), t.end(), "help"), t.end());
  EXPECT_NE(std::find(t.begin(), t.end(), "window HelpViewer shown caption=\"ズブリクス ヘルプ\""),
            t.end());
}

}  // namespace
}  // namespace zbx
