// The whole game, from its start to a level in play, with one stored value at an edge of what
// the settings store can hold: an edited or damaged value neither ends nor freezes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/game_application.h"
#include "game/stage/testing/play_room_rig.h"
#include "shell/script/headless_harness.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

class StoredValuesScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::PlayRoomRig::RegisterModules(); }

  // A grade set up with one player, then `key` = `value` in the grade's section.
  void Start(const std::string& key, const std::string& value, int grade = 3) {
    dir_ = std::make_unique<testing::TempDir>();
    app_dir_ = dir_->path() / "zbx";
    const fs::path& app_dir = app_dir_;
    const fs::path config = dir_->path() / "config";
    const std::string n = std::to_string(grade), section = "K" + n + "QXV";
    fs::create_directories(app_dir);
    fs::copy(fs::path(ZBX_GRADES_DIR) / section, app_dir / section, fs::copy_options::recursive);
    {
      SqliteSettingsStore store(config);
      store.Write("ZBRX32", "SYSTEM", "K" + n + "SET", "1");
      store.Write("ZBRX32", "SYSTEM", "LastUse", n);
      store.Write("ZBRX32", section, "LevelNum", "4");
      store.Write("ZBRX32", section, "RecPlayerNum", "1");
      store.Write("ZBRX32", section, "Player0", "たろう");
      store.Write("ZBRX32", section, key, value);
    }
    HeadlessHarness::Options options;
    options.platform.app_dir = app_dir.string();
    options.platform.config_dir = config.string();
    h_ = std::make_unique<HeadlessHarness>([] { return MakeGameApplication(); }, options);
  }

  std::map<std::string, std::string> State() { return h_->StateValues(); }

  // Continue, the first player, the first level, then "スタ－ト"; true when a level is in play
  // and its fleet moves.
  bool PlaysALevel(const std::string& what) {
    for (const char* command :
         {"wait 300", "key Enter", "wait 100", "key Enter", "wait 100", "key Enter", "wait 1000"}) {
      if (!h_->Ok(command) || h_->finished()) {
        ADD_FAILURE() << what << ": ended at " << command;
        return false;
      }
    }
    auto s = State();
    if (s["active"] != "PlayRoom") {
      ADD_FAILURE() << what << ": " << s["active"] << " instead of the play screen";
      return false;
    }
    const int tabs = (5 - std::stoi(s["SelectedButton"])) % 5;
    for (int i = 0; i < tabs; ++i) h_->Ok("key Tab");
    h_->Ok("key Enter");
    // Ten charging steps of 200 ms, then one of the kanji's interval (at most 3000 ms).
    h_->Ok("wait 5500");
    s = State();
    EXPECT_EQ(s["state"], "playing") << what;
    // The fleet steps at least every 3000 ms: its place changes over 6.5 seconds.
    std::set<std::string> places;
    for (int i = 0; i < 13 && !h_->finished(); ++i) {
      h_->Ok("wait 500");
      s = State();
      places.insert(s["FleetStep"] + " " + s["FleetHeading"] + " " + s["FleetDrops"]);
    }
    EXPECT_FALSE(h_->finished()) << what;
    EXPECT_GT(places.size(), 1u) << what << ": the fleet stands still";
    return true;
  }

  std::unique_ptr<testing::TempDir> dir_;
  fs::path app_dir_;
  std::unique_ptr<HeadlessHarness> h_;
};

TEST_F(StoredValuesScenario, EveryGradeNumberAtItsEdgesStillPlays) {
  struct Case {
    const char* key;
    std::vector<const char*> values;
  };
  const Case cases[] = {
      {"LevelNum", {"0", "-1", "abc", "2147483648", "3"}},
      {"Speed", {"0", "-5", "abc", "99999999"}},
      {"RecPlayerNum", {"abc", "-1", "0", "11"}},
      {"Level0", {"-1", "abc", "2147483647"}},
      {"HiScore0", {"-1", "abc", "99999"}},
  };
  for (const Case& c : cases) {
    for (const char* value : c.values) {
      const std::string what = std::string(c.key) + "=" + value;
      Start(c.key, value);
      PlaysALevel(what);
      h_->Do("quit");
      h_.reset();
    }
  }
}

// More levels than the grade's question file holds cannot be played; the pupil is told which
// file is short, and the game ends without a crash.
TEST_F(StoredValuesScenario, MoreLevelsThanTheQuestionFileHoldsAreToldNamingTheFile) {
  Start("LevelNum", "19", 1);  // grade 1 has 8 levels
  for (const char* command :
       {"wait 300", "key Enter", "wait 100", "key Enter", "wait 100", "key Enter", "wait 1000"})
    h_->Do(command);
  EXPECT_TRUE(h_->finished());
  bool told = false;
  for (const std::string& line : h_->transcript())
    if (line.rfind("msgbox icon=stop", 0) == 0 && line.find("K1QXV/K1Q.DAT") != std::string::npos)
      told = true;
  EXPECT_TRUE(told);
}

// A damaged file of the grade folder stops the play screen with a message that names it.
TEST_F(StoredValuesScenario, DamagedGradeFilesAreToldNamingTheFile) {
  for (const char* file : {"K3PIC.DAT", "K3Q.DAT"}) {
    Start("Speed", "2000");
    fs::resize_file(app_dir_ / "K3QXV" / file, 700);
    for (const char* command :
         {"wait 300", "key Enter", "wait 100", "key Enter", "wait 100", "key Enter", "wait 1000"})
      h_->Do(command);
    EXPECT_TRUE(h_->finished()) << file;
    bool told = false;
    for (const std::string& line : h_->transcript())
      if (line.rfind("msgbox icon=stop", 0) == 0 &&
          line.find(std::string("K3QXV/") + file) != std::string::npos)
        told = true;
    EXPECT_TRUE(told) << file;
    h_.reset();
  }
}

}  // namespace
}  // namespace zbx
