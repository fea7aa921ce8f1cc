/*
 * Runs the platform inside the headless harness and checks it from outside. Each test starts a
 * small application, acts on the platform through h.Run or through text commands such as "key F1",
 * and then compares the transcript, the state lines or values copied out of the callback. Time is
 * virtual, so waiting and sound need no real delay.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/help/help_viewer.h"
#include "shell/script/headless_harness.h"
#include "shell/testing/temp_dir.h"
#include "shell/testing/test_wav.h"

namespace zbx {
namespace {

// The least an application can be: one plain window, whose name "Main" the help test uses to find
// it again.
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
    // Written as "Speed" and read as "speed": key names match whatever their case. The default
    // "none" would show up if the lookup missed.
    read_back = p.settings().Read("ZBRX32", "K3QXV", "speed", "none");
    // This key was never written, so the caller's default has to come back.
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
  // The trace names the file relative to the program directory, although WriteAll was given the
  // full path.
  EXPECT_TRUE(Has(t, "file write \"K3QXV/x.DK3\""));
  EXPECT_TRUE(Has(t, "sound file Uge.wav"));
  // The recorded sound runs in virtual time.
  ASSERT_TRUE(h.Ok("wait 600"));
  // Starts as true so that the check below fails if the callback does not run. The sound lasts
  // 5512 / 11025 s, about 500 ms, so it is over after the wait of 600.
  bool playing_later = true;
  h.Run([&](Platform& p) { playing_later = p.sound().IsPlaying(); });
  EXPECT_FALSE(playing_later);
}

TEST(Platform, RandomNumbersRepeatOnAVirtualClockWithAFixedSeed) {
  std::vector<double> runs[2];
  for (auto& run : runs) {
    HeadlessHarness h([] { return std::make_unique<OneWindow>(); });
    h.Run([&](Platform& p) {
      // Each pass has a new harness, so the virtual clock and the base seed are the same both
      // times and the seed taken from them must be too.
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
  // Nothing in the callback catches the failed read, so it travels out to the platform's failure
  // handler, which shows the stop box.
  h.Run([&](Platform& p) { p.files().ReadAll("/nonexistent/K1Q.DAT"); });
  EXPECT_TRUE(h.finished());
  const std::vector<std::string> t = h.transcript();
  ASSERT_GE(t.size(), 3u);
  // rfind with position 0 tests for a prefix; the wording after text= is left open. Counting from
  // the end skips whatever was traced at the start.
  EXPECT_EQ(t[t.size() - 3].rfind("msgbox icon=stop buttons=OK title=\"Zubrix\" text=", 0), 0u);
  EXPECT_EQ(t[t.size() - 2], "exit");
  EXPECT_EQ(t.back(), "ok");  // the command that failed is over
}

// The tallest run of rows holding dark ink in the message box's text (left of x_end).
int TallestInk(const Window& box, int x_end) {
  const Surface& s = box.canvas().surface();
  int best = 0, run = 0;
  for (int y = 0; y < s.height() - 40; ++y) {  // above the button
    bool ink = false;
    // A pixel counts as ink when its low byte is below 0x60, so 0x5F is dark and 0x60 is not. The
    // scan of a row ends at its first dark pixel.
    for (int x = 50; x < x_end && !ink; ++x) ink = (s.Pixel(x, y) & 0xFF) < 0x60;
    // A blank row resets the run: two inked rows, a gap and three inked rows give 3, so separate
    // lines of text do not add up.
    run = ink ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// The pieces a box names as large are drawn larger; the text, and so the transcript, stays.
TEST(Platform, MessageBoxDrawsItsLargePiecesLarger) {
  const std::string text = "ふくしゅうしよう！\n\n九 → ここの(つ)\n";
  int heights[2] = {}, ink[2] = {};
  std::string said[2];
  for (int large = 0; large < 2; ++large) {
    HeadlessHarness::Options options;
    options.show_message_boxes = true;
    HeadlessHarness h([] { return std::make_unique<OneWindow>(); }, options);
    h.Run([&](Platform& p) {
      // MsgBox returns only with an answer, so it is posted as a task; h.Run can then return while
      // the box is still open to be measured. The task refers to text, which outlives both
      // harnesses, but copies large.
      p.ui().PostTask([&p, &text, large] {
        MessageBoxRequest r{text, MsgBoxIcon::kInformation, MsgBoxButtons::kOk, "review"};
        if (large != 0) r.large = {"九"};
        p.MsgBox(r);
      });
    });
    ASSERT_TRUE(h.Ok("wait 10"));
    h.Run([&](Platform& p) {
      const Window* box = p.ui().Find("MsgBox");
      ASSERT_NE(box, nullptr);
      heights[large] = box->client_height();
      ink[large] = TallestInk(*box, 80);
    });
    ASSERT_TRUE(h.Ok("key Enter"));
    for (const std::string& line : h.transcript())
      if (line.rfind("msgbox ", 0) == 0) said[large] = line;
  }
  EXPECT_GT(heights[1], heights[0]);
  // Ordinary glyphs stay within 14 rows and the enlarged one reaches at least 24, a gap wide
  // enough that a slightly taller box alone cannot pass.
  EXPECT_LE(ink[0], 14);
  EXPECT_GE(ink[1], 24);
  EXPECT_EQ(said[0], said[1]);
  // Two empty strings would also be equal, so this makes sure a msgbox line was really found.
  EXPECT_FALSE(said[0].empty());
}

// F1 opens the help at the active window's topic, a second F1 elsewhere turns the open viewer
// to that window's topic, and the mouse wheel scrolls it three lines a notch.
TEST(Platform, HelpOpensAtTheActiveWindowsTopicAndTheWheelScrolls) {
  testing::TempDir dir;
  std::string file = "# Start {#first}\n";
  // The blank line after each entry makes it a paragraph of its own, which puts the second topic
  // far down the viewer.
  for (int i = 0; i < 60; ++i) file += "line " + std::to_string(i) + "\n\n";
  file += "# Speeds {#speed}\nslow and fast\n";
  for (int i = 0; i < 60; ++i) file += "more " + std::to_string(i) + "\n\n";
  std::ofstream(dir.path() / "HELP.TXT") << file;
  HeadlessHarness h([] { return std::make_unique<OneWindow>(); });
  h.Run([&](Platform& p) {
    p.help().SetHelpFile((dir.path() / "HELP.TXT").string());
    p.ui().Find("Main")->SetHelpTopic("speed");
  });
  // Without an open viewer this gives top -1 and no lines. The topic comes from the state dump
  // instead, where "help.topic=" takes up the 11 characters cut off.
  auto viewer_state = [&] {
    int top = -1, lines = 0;
    std::string topic;
    h.Run([&](Platform& p) {
      if (auto* v = p.ui().Find<HelpViewer>()) {
        top = v->top_line();
        lines = v->line_count();
      }
    });
    for (const std::string& l : h.State())
      if (l.rfind("help.topic=", 0) == 0) topic = l.substr(11);
    return std::make_tuple(top, lines, topic);
  };
  ASSERT_TRUE(h.Ok("key F1"));
  const auto [top, lines, topic] = viewer_state();
  EXPECT_EQ(topic, "speed");
  EXPECT_GT(top, 100);  // past the sixty paragraphs of the first section
  EXPECT_LT(top, lines);
  EXPECT_TRUE(Has(h.transcript(), "help speed"));

  Rect r;
  h.Run([&](Platform& p) { r = p.ui().Find<HelpViewer>()->client_rect(); });
  // The point lies 50 pixels inside the viewer's client area so that the wheel reaches it. Two
  // notches down move 2 * 3 = 6 lines; one notch up then leaves 6 - 3 = 3.
  ASSERT_TRUE(h.Ok("wheel " + std::to_string(r.x + 50) + " " + std::to_string(r.y + 50) + " -2"));
  EXPECT_EQ(std::get<0>(viewer_state()), top + 6);
  ASSERT_TRUE(h.Ok("wheel " + std::to_string(r.x + 50) + " " + std::to_string(r.y + 50) + " 1"));
  EXPECT_EQ(std::get<0>(viewer_state()), top + 3);

  // From a window with a topic the file lacks, or none: the beginning.
  h.Run([&](Platform& p) {
    // The viewer is still scrolled to top + 3 here, so reading 0 afterwards proves that F1 moved
    // it.
    Window* other = p.ui().Open<Window>("Other");
    other->SetHelpTopic("missing");
    other->Show();
  });
  ASSERT_TRUE(h.Ok("key F1"));
  EXPECT_EQ(std::get<0>(viewer_state()), 0);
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
