#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/script/headless_harness.h"
#include "shell/testing/temp_dir.h"
#include "shell/testing/test_wav.h"

namespace zbx {
namespace {

class OneWindow : public Application {
 public:
  void Start(Platform& p) override { p.ui().Open<Window>("Main")->Show(); }
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Platform, ServicesReportToTheTranscript) {
  testing::TempDir app_dir;
  {
    const std::vector<uint8_t> wav = testing::MakeTestWav(11025, 5512);  // half a second
    std::ofstream(app_dir.path() / "Uge.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  std::filesystem::create_directory(app_dir.path() / "K3QXV");
  HeadlessHarness::Options options;
  options.platform.app_dir = app_dir.path().string();
  HeadlessHarness h([] { return std::make_unique<OneWindow>(); }, options);
  std::string read_back, missing;
  bool playing_at_start = false;
  h.Run([&](Platform& p) {
    p.settings().Write("ZBRX32", "K3QXV", "Speed", "2000");
    read_back = p.settings().Read("ZBRX32", "K3QXV", "speed", "none");
    missing = p.settings().Read("ZBRX32", "K3QXV", "HiSpeed", "600");
    p.files().WriteAll(app_dir.path() / "K3QXV" / "x.DK3", " 0 \r\n");
    p.sound().PlayFile(app_dir.path() / "Uge.wav");
    playing_at_start = p.sound().IsPlaying();
  });
  EXPECT_EQ(read_back, "2000");
  EXPECT_EQ(missing, "600");
  EXPECT_TRUE(playing_at_start);
  const std::vector<std::string> t = h.transcript();
  EXPECT_TRUE(Has(t, "setting K3QXV Speed \"2000\""));
  EXPECT_TRUE(Has(t, "file write \"K3QXV/x.DK3\""));
  EXPECT_TRUE(Has(t, "sound file Uge.wav"));
  // The recorded sound runs in virtual time.
  ASSERT_TRUE(h.Ok("wait 600"));
  bool playing_later = true;
  h.Run([&](Platform& p) { playing_later = p.sound().IsPlaying(); });
  EXPECT_FALSE(playing_later);
}

TEST(Platform, RandomNumbersRepeatOnAVirtualClockWithAFixedSeed) {
  std::vector<double> runs[2];
  for (auto& run : runs) {
    HeadlessHarness h([] { return std::make_unique<OneWindow>(); });
    h.Run([&](Platform& p) {
      p.random().SeedFromClock();
      for (int i = 0; i < 3; ++i) run.push_back(p.random().NextUniform());
    });
  }
  EXPECT_EQ(runs[0], runs[1]);
  for (double v : runs[0]) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

TEST(Platform, AnUnhandledFailureIsShownAndEndsTheProgram) {
  HeadlessHarness h([] { return std::make_unique<OneWindow>(); });
  h.Run([&](Platform& p) { p.files().ReadAll("/nonexistent/K1Q.DAT"); });
  EXPECT_TRUE(h.finished());
  const std::vector<std::string> t = h.transcript();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[t.size() - 3].rfind("msgbox icon=stop buttons=OK title=\"Zubrix\" text=", 0), 0u);
  EXPECT_EQ(t[t.size() - 2], "exit");
  EXPECT_EQ(t.back(), "ok");  // the command that failed is over
}

TEST(Platform, AppDirIsAbsoluteWithoutATrailingSlash) {
  testing::TempDir dir;
  HeadlessHarness::Options options;
  options.platform.app_dir = dir.path().string() + "/";
  HeadlessHarness h([] { return std::make_unique<OneWindow>(); }, options);
  std::string app_dir;
  h.Run([&](Platform& p) { app_dir = p.app_dir(); });
  EXPECT_EQ(app_dir, dir.path().string());
}

}  // namespace
}  // namespace zbx
