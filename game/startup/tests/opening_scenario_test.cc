// The game from its start to its opening screen, headless, as a pupil would work it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_application.h"
#include "game/startup/opening.h"
#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "shell/draw/color.h"
#include "shell/help/help_text.h"
#include "shell/picture/bmp_picture.h"
#include "shell/script/headless_harness.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/testing/settings_lock_holder.h"
#include "shell/testing/temp_dir.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

// These two offsets are added to most positions below, so a shifted panel needs a change here
// only. For grade index 4, the button centre is x = 38 + 27 + 87 * 4 + 32 = 445 and y = 125 + 112
// = 237.
constexpr int kPanelLeft = 38;
constexpr int kPanelTop = 125;

// Client coordinates of button centres.
Point GradeButton(int i) { return {kPanelLeft + 27 + 87 * i + 32, kPanelTop + 112}; }
// The middle of the grade's emblem (the ball above the button).
Point GradeBall(int i) { return {kPanelLeft + 27 + 87 * i + 32, kPanelTop + 62}; }
// Index 0 gives the left button, centred at (188, 303), and any other index gives the right one,
// at (443, 303).
Point MainButton(int i) { return {kPanelLeft + (i == 0 ? 40 : 295) + 110, kPanelTop + 178}; }
// The index must be 0 to 2, as it is not checked against the array. The height, 360 + 34 = 394,
// does not depend on kPanelTop, so moving the panel down would leave these buttons where they are.
Point CommandButton(int i) {
  const int lefts[] = {16, 280, 412};
  return {kPanelLeft + lefts[i] + 62, 360 + 34};
}

// Each test gets its own temporary folder, puts settings and record files into it, and then calls
// Start, after which the game is driven by script commands. What the game did is read from its
// state values, its drawn pixels, its transcript and the stored settings. The pixel and click
// helpers look up the window "Opening" and use the result unchecked, so that window must exist
// when they are called.
class OpeningScenario : public ::testing::Test {
 protected:
  OpeningScenario() {
    app_dir_ = dir_.path() / "zbx";
    config_dir_ = dir_.path() / "config";
    // Only the program folder is made here. A test that puts a file straight into the settings
    // folder has to create that folder first.
    std::filesystem::create_directories(app_dir_);
  }

  // The store lives for this one statement only, so the fixture keeps no store of its own open
  // while the game runs. This lets a test change settings behind a running game, as another screen
  // would.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    SqliteSettingsStore(config_dir_).Write("ZBRX32", section, key, value);
  }
  std::string Get(const std::string& section, const std::string& key) {
    // The default "<absent>" keeps a key that was never written apart from one stored as an empty
    // string.
    return SqliteSettingsStore(config_dir_).Read("ZBRX32", section, key, "<absent>");
  }
  // Grades set up as the set-up programs leave them.
  void SetUpGrade(int grade, int level_num) {
    Set("SYSTEM", "K" + std::to_string(grade) + "SET", "1");
    // Each call overwrites LastUse, so the grade set up last is the one the game opens on:
    // SetUpGrade(2, 9) followed by SetUpGrade(5, 4) leaves 5. Tests that need another grade write
    // LastUse again afterwards.
    Set("SYSTEM", "LastUse", std::to_string(grade));
    Set("K" + std::to_string(grade) + "QXV", "LevelNum", std::to_string(level_num));
    std::filesystem::create_directories(app_dir_ / ("K" + std::to_string(grade) + "QXV"));
  }

  void Start() {
    HeadlessHarness::Options options;
    options.platform.app_dir = app_dir_.string();
    options.platform.config_dir = config_dir_.string();
    // The new harness is built before the assignment destroys the old one. A test that starts the
    // game twice therefore resets h_ first, or two games would share the same folders for a while.
    h_ = std::make_unique<HeadlessHarness>([] { return MakeGameApplication(); }, options);
  }

  // The map is a snapshot, so it must be fetched again after every action. Looking up a name that
  // it lacks gives an empty string and no error.
  std::map<std::string, std::string> State() { return h_->StateValues(); }

  // Display coordinates of a client point of the opening screen.
  Point ToDisplay(Point p) {
    Rect client;
    // The client rectangle is read anew for each conversion because the window can be moved during
    // a test.
    h_->Run([&](Platform& pf) { client = pf.ui().Find("Opening")->client_rect(); });
    return {client.x + p.x, client.y + p.y};
  }
  void Click(Point client_point) {
    const Point d = ToDisplay(client_point);
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on and
    // may report further failures that follow from the first.
    ASSERT_TRUE(h_->Ok("click " + std::to_string(d.x) + " " + std::to_string(d.y)));
  }
  void Key(const std::string& name) { ASSERT_TRUE(h_->Ok("key " + name)); }

  // A pixel of the opening screen's drawing surface, as 0x00BBGGRR.
  Color Pixel(int x, int y) {
    Color c = 0;
    h_->Run([&](Platform& pf) {
      c = FromPixel(pf.ui().Find("Opening")->canvas().surface().Pixel(x, y));
    });
    return c;
  }
  // The match is exact: only pure green counts, with both the red and the blue byte at 0. The
  // marker points lie in client coordinates and go to Pixel without ToDisplay.
  bool MarkerOn(Point marker) { return Pixel(marker.x, marker.y) == 0x00FF00; }
  Point MainMarker(int i) { return {kPanelLeft + (i == 0 ? 40 : 295) + 10, kPanelTop + 158}; }
  Point CommandMarker(int i) {
    const int lefts[] = {16, 280, 412};
    return {kPanelLeft + lefts[i] + 6, 360 + 20};
  }
  // The lit lamp of a grade button (look 3) is green in its middle.
  bool GradeLampLit(int i) {
    const Color c = Pixel(kPanelLeft + 27 + 87 * i + 20, kPanelTop + 115);
    // The lowest byte is red and the next one green. A pixel of 0x0020C030 has red 48 and green
    // 192; the difference of 144 is above 0x40 (64), so the lamp counts as lit. Comparing the two
    // channels leaves room for shading that an exact colour would not.
    const int red = c & 0xFF, green = (c >> 8) & 0xFF;
    return green - red > 0x40;
  }
  // Which column of the emblem picture grade i shows (0 available, 64 selected, 128 not set up).
  int EmblemColumn(int i) {
    const Surface emblems = LoadResourcePicture(pictures::kGradeEmblems);
    // The result stays -1 when no column matches, which fails every comparison with an expected
    // column.
    int best = -1;
    for (int column : {0, 64, 128}) {
      bool same = true;
      // Every third pixel in both directions is compared, 22 by 22 points of the 64 by 64 emblem,
      // and the first difference ends both loops. Grade i has its row of the picture at 64 * i, so
      // index 4 starts at y = 256.
      for (int y = 0; y < 64 && same; y += 3)
        for (int x = 0; x < 64 && same; x += 3)
          same = FromPixel(emblems.Pixel(column + x, 64 * i + y)) ==
                 Pixel(kPanelLeft + 27 + 87 * i + x, kPanelTop + 30 + y);
      // The loop does not stop at a match, so if two columns looked alike at the sampled points,
      // the later one would be returned.
      if (same) best = column;
    }
    return best;
  }
  // This is a substring search in single transcript lines, so "sound 16" also finds "sound 16
  // async". A negative check should use the shortest text that covers the unwanted cases.
  bool Said(const std::string& text) {
    const auto lines = h_->transcript();
    if (getenv("ZBX_DUMP"))
      for (auto& l : lines) fprintf(stderr, "| %s\n", l.c_str());
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Lines are counted, not occurrences: a line holding the text twice adds one.
  int CountSaid(const std::string& text) {
    const auto lines = h_->transcript();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }

  // Members are destroyed in reverse order, so dir_ must stay declared before h_. The game is then
  // gone before its temporary folder is.
  testing::TempDir dir_;
  std::filesystem::path app_dir_;
  std::filesystem::path config_dir_;
  std::unique_ptr<HeadlessHarness> h_;
};

TEST_F(OpeningScenario, WithoutAGradeTellsHowToSetOneUpAndEndsWithTheDesktopRestored) {
  Start();
  // The harness does not show message boxes as windows by default, so the message goes to the
  // transcript and the game has already ended when Start returns.
  EXPECT_TRUE(h_->finished());
  // The doubled backslashes are meant: the transcript writes a line break as a backslash and an n,
  // which keeps the whole message on one line for Said.
  const std::string text =
      "出題プログラムがまだセットアップされていません。\\n\\n"
      "このプログラムを一度終了させて、希望する学年の\\n"
      "出題セットアッププログラムを実行してから再起動\\nしてください。\\n\\n"
      "    小一用：　Q1_INST.EXE\\n    小二用：　Q2_INST.EXE\\n    小三用：　Q3_INST.EXE\\n"
      "    小四用：　Q4_INST.EXE\\n    小五用：　Q5_INST.EXE\\n    小六用：　Q6_INST.EXE\\n\\n"
      "ズブリクスは本体プログラムだけでは実行\\nできません。";
  EXPECT_TRUE(
      Said("msgbox icon=information buttons=OK title=\"出題セットアップの実行．．．\" text=\"" +
           text + "\""));
  EXPECT_TRUE(Said("exit"));
  EXPECT_FALSE(h_->backend().full_screen());
}

// The message stands over the drawn opening screen; OK ends the program.
TEST_F(OpeningScenario, TheNoGradeMessageIsAWindowOverTheOpeningScreen) {
  HeadlessHarness::Options options;
  options.platform.app_dir = app_dir_.string();
  options.platform.config_dir = config_dir_.string();
  // With this option the box is a real window that waits for input, so the game is still running
  // after Start and the screen beneath can be examined.
  options.show_message_boxes = true;
  h_ = std::make_unique<HeadlessHarness>([] { return MakeGameApplication(); }, options);
  ASSERT_FALSE(h_->finished());
  auto s = State();
  // The eighth character is the space after the name. It is there only if another window is listed
  // behind "Opening", so this also proves that the message window exists.
  EXPECT_EQ(s["windows"].substr(0, 8), "Opening ");
  EXPECT_EQ(s["MainSw0.enabled"], "false");
  EXPECT_EQ(s["MainSw1.enabled"], "false");
  if (const char* dir = std::getenv("ZBX_SCREENS_DIR"))
    h_->Do(std::string("shot ") + dir + "/opening-no-grade-message.png");
  Key("Enter");
  EXPECT_TRUE(h_->finished());
  EXPECT_FALSE(h_->backend().full_screen());
}

TEST_F(OpeningScenario, InTheRootDirectoryRefusesToStartAndLeavesTheScreenAlone) {
  HeadlessHarness::Options options;
  options.platform.app_dir = "/";
  options.platform.config_dir = config_dir_.string();
  h_ = std::make_unique<HeadlessHarness>([] { return MakeGameApplication(); }, options);
  EXPECT_TRUE(h_->finished());
  EXPECT_TRUE(
      Said("msgbox icon=stop buttons=OK title=\"インストール・エラー\" "
           "text=\"ルートディレクトリにインストールされています\\n"
           "専用ディレクトリを作成のうえインストールして下さい\\n\\n終了します！\""));
  EXPECT_FALSE(Said("window Opening shown"));
  EXPECT_FALSE(h_->backend().full_screen());
}

TEST_F(OpeningScenario, OpensOnTheLastGradeWithItsEmblemsCaptionAndMarkers) {
  SetUpGrade(2, 9);
  SetUpGrade(5, 4);
  Set("K5QXV", "RecPlayerNum", "2");
  Set("K5QXV", "Player0", "あいう");
  Set("K5QXV", "Player1", "かき");
  Set("K5QXV", "Level1", "2");
  Set("K5QXV", "HiScore0", "300");
  Set("K5QXV", "Champ0", "かき");
  // The record file is found by the player's name and the grade's ending. Its third score, 999, is
  // not expected back: Level1 is 2, and PlayerScores.1 is to read 120,340,0,0,0, five values for a
  // LevelNum of 4.
  std::ofstream(app_dir_ / "K5QXV" / "かき.DK5", std::ios::binary) << " 120 \r\n 340 \r\n 999 \r\n";
  Start();
  auto s = State();
  EXPECT_EQ(s["CurrentGrade"], "5");
  EXPECT_EQ(s["GradeSection"], "K5QXV");
  EXPECT_EQ(s["opening.caption"], "\"ズブリクス：小五用\"");
  EXPECT_EQ(s["TitlePrefix"], "\"ズブリクス：小五用\"");
  EXPECT_EQ(s["PlayerNames"], R"("あいう","かき","","","","","","","","")");
  EXPECT_EQ(s["PlayerScores.1"], "120,340,0,0,0");
  EXPECT_EQ(s["HiScores"], "300,0,0,0,0");
  EXPECT_EQ(s["KanjiInterval"], "2000");
  EXPECT_EQ(s["LastKanjiInterval"], "600");
  // Flags are stored as -1 for true and 0 for false. Positions count from zero, so the entries at
  // 1 and 4 stand for grades 2 and 5.
  EXPECT_EQ(s["GradeInstalled"], "0,-1,0,0,-1,0");
  EXPECT_EQ(s["FocusRow"], "0");
  // There is one selection for each row, in the order main buttons, commands, grades. The 4 is the
  // index of grade 5.
  EXPECT_EQ(s["RowSelection"], "0,0,4");
  EXPECT_EQ(s["fullscreen"], "true");
  EXPECT_EQ(s["ModeSwitched"], "-1");
  EXPECT_EQ(s["Timer1.enabled"], "true");
  EXPECT_EQ(s["pointer"], "default");
  const int want_columns[] = {128, 0, 128, 128, 64, 128};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(EmblemColumn(i), want_columns[i]) << "grade " << i + 1;
  // Only the row with the focus shows its marker. The command row has a selection as well, yet all
  // three of its markers must be dark.
  EXPECT_TRUE(MarkerOn(MainMarker(0)));
  EXPECT_FALSE(MarkerOn(MainMarker(1)));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(MarkerOn(CommandMarker(i)));
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "5");
}

TEST_F(OpeningScenario, AGradeNotSetUpButLastUsedStillOpens) {
  Set("SYSTEM", "LastUse", "3");
  Start();
  auto s = State();
  EXPECT_EQ(s["CurrentGrade"], "3");
  EXPECT_EQ(s["InstalledGradeCount"], "0");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(EmblemColumn(i), i == 2 ? 64 : 128);
  EXPECT_EQ(s["MainSw0.enabled"], "false") << "no player yet";
  EXPECT_TRUE(MarkerOn(MainMarker(1)));
  // Clicking a grade that is not set up, its button or its ball, does nothing.
  Click(GradeButton(0));
  Click(GradeBall(1));
  EXPECT_EQ(State()["CurrentGrade"], "3");
  // Choosing a grade by its ball plays this sound, so its absence shows that the clicks were
  // ignored and did not merely reselect grade 3.
  EXPECT_FALSE(Said("sound 16"));
}

// The numbers of the SYSTEM section at the edges of what can be stored.
TEST_F(OpeningScenario, SystemNumbersAtTheirEdgesStartOnAUsableGrade) {
  struct Case {
    const char* last_use;  // nullptr: absent
    const char* k5set;
    const char* want_grade;
    const char* want_installed;
  };
  // Grade 3 is set up in every case, which makes it the first usable grade. The value 2147483648
  // is one more than a signed 32-bit number can hold. A LastUse of 6 is kept although grade 6 is
  // not set up, since it does name a grade.
  const Case cases[] = {
      // A "LastUse" that names no grade starts on the first grade set up.
      {nullptr, "1", "3", "0,0,-1,0,-1,0"},
      {"0", "1", "3", "0,0,-1,0,-1,0"},
      {"7", "1", "3", "0,0,-1,0,-1,0"},
      {"-1", "1", "3", "0,0,-1,0,-1,0"},
      {"abc", "1", "3", "0,0,-1,0,-1,0"},
      {"2147483648", "1", "3", "0,0,-1,0,-1,0"},
      {"5", "1", "5", "0,0,-1,0,-1,0"},
      {"6", "1", "6", "0,0,-1,0,-1,0"},
      // K<n>SET: any number but 0 sets a grade up; text that is no number does not.
      {"5", "-1", "5", "0,0,-1,0,-1,0"},
      {"5", "2147483647", "5", "0,0,-1,0,-1,0"},
      {"5", "0", "5", "0,0,-1,0,0,0"},
      {"5", "abc", "5", "0,0,-1,0,0,0"},
      {"5", " 1", "5", "0,0,-1,0,0,0"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty settings folder, so no value of the case before can leak in.
    std::filesystem::remove_all(config_dir_);
    SetUpGrade(3, 4);
    Set("SYSTEM", "K5SET", c.k5set);
    if (c.last_use != nullptr) {
      Set("SYSTEM", "LastUse", c.last_use);
    } else {
      // SetUpGrade has just written LastUse, so the row has to be deleted to make the key truly
      // absent.
      SqliteSettingsStore(config_dir_)
          .Execute("DELETE FROM settings WHERE section = 'SYSTEM' AND key = 'LastUse'");
    }
    Start();
    ASSERT_FALSE(h_->finished()) << (c.last_use ? c.last_use : "<absent>");
    auto s = State();
    EXPECT_EQ(s["CurrentGrade"], c.want_grade) << (c.last_use ? c.last_use : "<absent>");
    EXPECT_EQ(s["GradeInstalled"], c.want_installed) << c.k5set;
    // The grade actually opened is written back, so an unusable LastUse is replaced in the store:
    // "abc" becomes "3".
    EXPECT_EQ(Get("SYSTEM", "LastUse"), c.want_grade);
    // The game must be gone before the next round deletes the settings folder it was using.
    h_.reset();
  }
}

// Temporary files of record rewrites that a killed game left are gone after the next start;
// anything else in the grade folders stays.
TEST_F(OpeningScenario, StartRemovesTheTemporaryFilesKilledGamesLeft) {
  SetUpGrade(3, 4);
  std::filesystem::create_directories(app_dir_ / "K1QXV");
  // Both names have a leading dot, the record's file name, and ".tmp-" with six characters. The
  // second lies in the folder of a grade that is not set up, so the clean-up must not depend on
  // K1SET.
  const std::filesystem::path left[] = {app_dir_ / "K3QXV" / ".あいう.DK3.tmp-a1B2c3",
                                        app_dir_ / "K1QXV" / ".か.DK1.tmp-ZZZZZZ"};
  // Each of these lacks part of that pattern: a plain record, a hidden file without the ending,
  // and a name with the ending but no leading dot.
  const std::filesystem::path kept[] = {app_dir_ / "K3QXV" / "あいう.DK3",
                                        app_dir_ / "K3QXV" / ".hidden",
                                        app_dir_ / "K3QXV" / "notes.tmp-abcdef"};
  for (const auto& p : left) std::ofstream(p) << " 1 \r\n";
  for (const auto& p : kept) std::ofstream(p) << " 1 \r\n";
  Start();
  for (const auto& p : left) EXPECT_FALSE(std::filesystem::exists(p)) << p;
  for (const auto& p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
}

// A damaged settings file is kept under another name and the pupil is told so, in Japanese.
TEST_F(OpeningScenario, ADamagedSettingsFileIsKeptAsideAndTold) {
  std::filesystem::create_directories(config_dir_);
  // The 3000 question marks lack the header every SQLite file begins with, so the file cannot be
  // opened as a database.
  std::ofstream(config_dir_ / "settings.db", std::ios::binary) << std::string(3000, '?');
  Start();
  EXPECT_TRUE(
      Said("msgbox icon=exclamation buttons=OK title=\"ズブリクス\" "
           "text=\"設定ファイルがこわれていたので、新しい設定ファイルで始めます。"));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(config_dir_))
    if (entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1);
}

// Another program keeps the settings locked: after a bounded wait the pupil reads, in Japanese,
// what the problem is and which file it concerns, and the game ends.
TEST_F(OpeningScenario, ASettingsStoreLockedElsewhereIsToldAfterABoundedWait) {
  // The grade is set up before the lock is taken, because these writes go to the same store and
  // would be held up by it.
  SetUpGrade(3, 4);
  testing::SettingsLockHolder holder(config_dir_ / "settings.db",
                                     testing::SettingsLockHolder::Kind::kWrite);
  ASSERT_TRUE(holder.locked());
  const auto start = std::chrono::steady_clock::now();
  Start();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(h_->finished());
  EXPECT_TRUE(
      Said("msgbox icon=stop buttons=OK title=\"ズブリクス\" "
           "text=\"ほかのプログラムが設定ファイルを使っているため、読み書きできませんでした。\\n" +
           (config_dir_ / "settings.db").string()));
  // SQLite's own English text for this state contains "locked"; the pupil must see only the
  // Japanese message.
  EXPECT_FALSE(Said("locked"));
  EXPECT_LT(waited, std::chrono::seconds(8));
}

TEST_F(OpeningScenario, KeepsItselfAtTheTopLeftCorner) {
  SetUpGrade(1, 0);
  Start();
  h_->Run([](Platform& p) { p.ui().Find("Opening")->Move(40, 30); });
  // Moving the window does not correct it by itself. It is still at 40 here, and the mouse
  // movement that follows brings it back to the corner.
  EXPECT_EQ(State()["opening.left"], "40");
  ASSERT_TRUE(h_->Ok("move 600 100"));  // over the title, on no button
  auto s = State();
  EXPECT_EQ(s["opening.left"], "0");
  EXPECT_EQ(s["opening.top"], "0");
}

TEST_F(OpeningScenario, ExePathIsWrittenOnceAndNeverOverwritten) {
  SetUpGrade(1, 0);
  Start();
  EXPECT_EQ(Get("SYSTEM", "ExePath"), app_dir_.string() + "/");
  EXPECT_EQ(CountSaid("setting SYSTEM ExePath"), 1);
  ASSERT_TRUE(h_->Ok("quit"));
  // The new harness starts with an empty transcript, so the count of 0 below concerns the second
  // start alone.
  h_.reset();

  Set("SYSTEM", "ExePath", "/elsewhere/");
  Start();
  EXPECT_EQ(CountSaid("setting SYSTEM ExePath"), 0);
  EXPECT_EQ(Get("SYSTEM", "ExePath"), "/elsewhere/");
}

TEST_F(OpeningScenario, TabAndShiftTabWalkTheRowsAndArrowsTheMarkers) {
  SetUpGrade(2, 3);
  SetUpGrade(5, 3);
  // A registered player is needed here: without one the first main button is disabled and its
  // marker could not be lit at the end.
  Set("K5QXV", "RecPlayerNum", "1");
  Set("K5QXV", "Player0", "あ");
  Start();
  Key("Tab");
  EXPECT_EQ(State()["FocusRow"], "1");
  EXPECT_FALSE(MarkerOn(MainMarker(0)));
  EXPECT_TRUE(MarkerOn(CommandMarker(0)));
  Key("Left");
  EXPECT_TRUE(MarkerOn(CommandMarker(2))) << "wraps from 0 to 2";
  Key("Right");
  Key("Right");
  // From command 2, the first step right wraps to 0 and the second reaches 1.
  EXPECT_TRUE(MarkerOn(CommandMarker(1)));
  EXPECT_EQ(State()["RowSelection"], "0,1,4");
  Key("Tab");
  EXPECT_EQ(State()["FocusRow"], "2");
  EXPECT_TRUE(GradeLampLit(4));
  Key("Right");
  EXPECT_EQ(State()["RowSelection"], "0,1,1") << "grade 5 to grade 2, skipping 6 and 1";
  EXPECT_TRUE(GradeLampLit(1));
  EXPECT_FALSE(GradeLampLit(4));
  Key("Right");
  EXPECT_EQ(State()["RowSelection"], "0,1,4");
  Key("Shift+Tab");
  EXPECT_EQ(State()["FocusRow"], "1");
  Key("Ctrl+Tab");
  EXPECT_EQ(State()["FocusRow"], "1") << "Tab with another modifier does nothing";
  Key("Shift+Tab");
  EXPECT_EQ(State()["FocusRow"], "0");
  Key("Right");
  EXPECT_TRUE(MarkerOn(MainMarker(1)));
  Key("Left");
  EXPECT_TRUE(MarkerOn(MainMarker(0)));
}

TEST_F(OpeningScenario, WithoutPlayersTheFirstMainButtonIsOutOfReach) {
  SetUpGrade(4, 2);
  Start();
  EXPECT_EQ(State()["MainSw0.enabled"], "false");
  EXPECT_TRUE(MarkerOn(MainMarker(1)));
  Key("Left");
  // With button 0 disabled, the left arrow has nowhere to go, so the selection stays at 1.
  EXPECT_TRUE(MarkerOn(MainMarker(1)));
  Click(MainButton(0));
  EXPECT_EQ(State()["windows"], "Opening");
  // Only one grade: the arrows leave the grade row alone.
  Key("Shift+Tab");
  Key("Right");
  // Shift+Tab wrapped from the first row to the grade row. The 3 is the index of grade 4,
  // unchanged by the arrow.
  EXPECT_EQ(State()["RowSelection"], "1,0,3");
}

// The same grade chosen by mouse and by keyboard leaves the same state behind.
TEST_F(OpeningScenario, ChoosingAGradeByMouseOrKeyboardGivesTheSameState) {
  SetUpGrade(1, 5);
  SetUpGrade(3, 7);
  Set("K1QXV", "RecPlayerNum", "1");
  Set("K1QXV", "Player0", "いち");
  Set("K1QXV", "Level0", "1");
  Set("K1QXV", "Speed", "1500");
  Set("K1QXV", "HiScore2", "80");
  std::ofstream(app_dir_ / "K1QXV" / "いち.DK1", std::ios::binary) << " 55 \r\n 0 \r\n";
  Set("SYSTEM", "LastUse", "3");

  enum class Way { kButton, kBall, kKeys };
  // Runs one whole game for each way of choosing and returns the values to compare as "name=value"
  // strings, so that a mismatch names the value that differs.
  auto choose = [&](Way way) {
    // The run before left LastUse at 1, so it is put back to 3; otherwise the game would open on
    // the very grade to be chosen.
    Set("SYSTEM", "LastUse", "3");
    Start();
    EXPECT_EQ(State()["CurrentGrade"], "3");
    if (way == Way::kButton) {
      Click(GradeButton(0));
    } else if (way == Way::kBall) {
      Click(GradeBall(0));
      EXPECT_TRUE(Said("sound 16 async"));
    } else {
      Key("Shift+Tab");
      // From index 2 the arrow passes the three grades that are not set up and wraps to index 0.
      Key("Right");
      Key("Enter");
    }
    auto s = State();
    std::vector<std::string> kept;
    for (const char* k :
         {"CurrentGrade", "GradeSection", "TitlePrefix", "opening.caption", "LevelNum",
          "KanjiInterval", "RecPlayerNum", "PlayerNames", "PlayerLevels", "PlayerScores.0",
          "HiScores", "FocusRow", "RowSelection", "MainSw0.enabled", "pointer"})
      kept.push_back(std::string(k) + "=" + s[k]);
    EXPECT_EQ(Get("SYSTEM", "LastUse"), "1");
    EXPECT_EQ(EmblemColumn(0), 64);
    EXPECT_EQ(EmblemColumn(2), 0);
    EXPECT_TRUE(GradeLampLit(0));
    // Choosing a grade moves the focus to the grade row, so neither main marker is lit.
    EXPECT_FALSE(MarkerOn(MainMarker(0)));
    EXPECT_FALSE(MarkerOn(MainMarker(1)));
    h_->Do("quit");
    h_.reset();
    return kept;
  };
  const auto by_mouse = choose(Way::kButton);
  const auto by_keys = choose(Way::kKeys);
  EXPECT_EQ(by_mouse, by_keys);
  EXPECT_EQ(choose(Way::kBall), by_mouse);
  // Comparing the runs with each other would also pass if all of them failed to load the grade.
  // These fixed values show that the record file and caption of grade 1 really arrived; six scores
  // go with a LevelNum of 5.
  EXPECT_NE(std::find(by_mouse.begin(), by_mouse.end(), "PlayerScores.0=55,0,0,0,0,0"),
            by_mouse.end());
  EXPECT_NE(std::find(by_mouse.begin(), by_mouse.end(), "opening.caption=\"ズブリクス：小一用\""),
            by_mouse.end());
}

TEST_F(OpeningScenario, MainButtonsOpenTheirScreensAndReturningReloadsTheGrade) {
  SetUpGrade(2, 3);
  Set("K2QXV", "RecPlayerNum", "1");
  Set("K2QXV", "Player0", "あ");
  Start();
  Click(MainButton(0));
  auto s = State();
  EXPECT_EQ(s["active"], "MainMenu");
  EXPECT_EQ(s["Timer1.enabled"], "false");
  EXPECT_TRUE(Said("sound 16 async"));
  // Another screen registers a player meanwhile; back on the opening screen it is there.
  Set("K2QXV", "RecPlayerNum", "2");
  Set("K2QXV", "Player1", "い");
  // Unloading the menu brings the opening screen back, and that return makes it read the grade's
  // settings again.
  h_->Run([](Platform& p) { p.ui().Find("MainMenu")->Unload(); });
  s = State();
  EXPECT_EQ(s["active"], "Opening");
  EXPECT_EQ(s["PlayerNames"], R"("あ","い","","","","","","","","")");
  EXPECT_EQ(s["Timer1.enabled"], "true");

  Key("Right");
  Key("Enter");
  EXPECT_EQ(State()["active"], "NameInput");
}

TEST_F(OpeningScenario, PressDragOffAndReleaseRunsNothing) {
  SetUpGrade(2, 3);
  SetUpGrade(6, 3);
  // The second SetUpGrade left LastUse at 6, so it is set back to 2 to make grade 6 a real change
  // if a release were to choose it.
  Set("SYSTEM", "LastUse", "2");
  Start();
  struct Case {
    const char* what;
    Point button;
  };
  const Case cases[] = {{"main", MainButton(1)},
                        {"command", CommandButton(2)},
                        {"grade ball", GradeBall(5)},
                        {"grade", GradeButton(5)}};
  for (const Case& c : cases) {
    const Point d = ToDisplay(c.button);
    ASSERT_TRUE(h_->Ok("down " + std::to_string(d.x) + " " + std::to_string(d.y)));
    ASSERT_TRUE(h_->Ok("move " + std::to_string(d.x) + " " + std::to_string(d.y + 80)));
    // The pointer goes off, back on and off again with the button held, so returning to the button
    // must not count as a click either.
    ASSERT_TRUE(h_->Ok("move " + std::to_string(d.x) + " " + std::to_string(d.y)));
    ASSERT_TRUE(h_->Ok("move " + std::to_string(d.x) + " " + std::to_string(d.y + 80)));
    ASSERT_TRUE(h_->Ok("up " + std::to_string(d.x) + " " + std::to_string(d.y + 80)));
    EXPECT_EQ(State()["windows"], "Opening") << c.what;
  }
  auto s = State();
  EXPECT_EQ(s["CurrentGrade"], "2") << "released outside: the grade stays";
  EXPECT_EQ(s["FocusRow"], "2") << "but the focus moved to the grade row";
  // Pressing alone moves the selections: command 2 and grade index 5 stay marked although nothing
  // ran. The first 1 is the only main button usable without players.
  EXPECT_EQ(s["RowSelection"], "1,2,5");
}

// Every screen's help opens at a section of its own: the help file has each topic a screen
// names, on a heading.
TEST(HelpFile, HoldsTheTopicOfEveryScreen) {
  std::ifstream in(ZBX_HELP_FILE, std::ios::binary);
  ASSERT_TRUE(in) << ZBX_HELP_FILE;
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, int> headings;
  for (const HelpBlock& b : ParseHelpText(text.str()))
    if (b.kind == HelpBlock::Kind::kHeading && !b.topic.empty()) ++headings[b.topic];
  // The lookup creates a count of 0 for a topic without a heading, and a topic used on two
  // headings gives 2. Both fail, so every topic must lead to exactly one place.
  for (std::string_view topic : help_topics::kAll)
    EXPECT_EQ(headings[std::string(topic)], 1) << topic;
}

TEST_F(OpeningScenario, CommandsOpenHelpAndTheAboutBoxAndExit) {
  SetUpGrade(2, 3);
  Start();
  // F1 and the help command open the same help file.
  Key("F1");
  EXPECT_EQ(CountSaid("help opening"), 1);
  std::string help_file;
  h_->Run([&](Platform& p) { help_file = p.help().help_file(); });
  EXPECT_EQ(help_file, app_dir_.string() + "/ZBRX32.HLP");
  // The viewer is looked up by name and unloaded only if found, so calling this without an open
  // viewer does no harm.
  auto close_help = [&] {
    h_->Run([](Platform& p) {
      if (Window* w = p.ui().Find("HelpViewer")) w->Unload();
    });
  };
  close_help();
  Click(CommandButton(0));
  EXPECT_EQ(CountSaid("help opening"), 2);
  close_help();

  Click(CommandButton(1));
  auto s = State();
  EXPECT_EQ(s["active"], "AboutWin");
  EXPECT_EQ(s["about.caption"], "\"ズブリクス\"");
  // The box goes as soon as another window becomes active.
  h_->Run([](Platform& p) { p.ui().Activate(p.ui().Find("Opening")); });
  // Activating the opening screen is enough to close the box; no button was pressed.
  EXPECT_EQ(State()["windows"], "Opening");

  // The version command is still the selected one: Enter opens the box, Enter presses OK.
  Key("Enter");
  EXPECT_EQ(State()["active"], "AboutWin");
  Key("Enter");
  EXPECT_EQ(State()["active"], "Opening");

  Click(CommandButton(2));
  EXPECT_TRUE(h_->finished());
  EXPECT_FALSE(h_->backend().full_screen());
}

TEST_F(OpeningScenario, TheTitleTurnsYellowAndRedAtTheBounces) {
  SetUpGrade(2, 3);
  Start();
  // Sample a pixel of the title's first letter at each tick; both colours show up.
  bool saw_red = false, saw_yellow = false;
  // The loop ends as soon as both colours were seen and gives up after 400 waits, so a title that
  // never changes colour fails the test and does not hang it.
  for (int t = 0; t < 400 && !(saw_red && saw_yellow); ++t) {
    ASSERT_TRUE(h_->Ok("wait 200"));
    Color seen = 0;
    h_->Run([&](Platform& p) {
      const Surface& s = p.ui().Find("Opening")->canvas().surface();
      for (int y = 10; y < 70; ++y)
        for (int x = kPanelLeft + 60; x < kPanelLeft + 130; ++x) {
          const Color c = FromPixel(s.Pixel(x, y));
          // A Color serves here as a set of two bits: 1 for red and 2 for yellow, which is red and
          // green together in this byte order. Other colours are passed over.
          if (c == 0x0000FF || c == 0x00FFFF) seen |= c == 0x0000FF ? 1 : 2;
        }
    });
    // The findings add up over the ticks, since the two colours need not show in the same one.
    saw_red = saw_red || (seen & 1) != 0;
    saw_yellow = saw_yellow || (seen & 2) != 0;
  }
  EXPECT_TRUE(saw_red);
  EXPECT_TRUE(saw_yellow);
}

}  // namespace
}  // namespace zbx
