#include "shell/settings/sqlite_settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/testing/recording_trace_sink.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

using ::testing::ElementsAre;

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(SqliteSettingsStoreTest, AbsentKeyGivesDefaultAndWrittenValueReadsBack) {
  SqliteSettingsStore store(dir_.path());
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "2000");
  store.Write("ZBRX32", "K1QXV", "Speed", "1500");
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "1500");
  store.Write("ZBRX32", "K1QXV", "Speed", "900");
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "900");
  // An empty value is a value, not an absent key.
  store.Write("ZBRX32", "K1QXV", "Champ0", "");
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Champ0", "x"), "");
}

TEST_F(SqliteSettingsStoreTest, NamesIgnoreAsciiCaseOnly) {
  SqliteSettingsStore store(dir_.path());
  store.Write("ZBRX32", "K3QXV", "LevelNum", "18");
  store.Write("ZBRX32", "SYSTEM", "プレーヤ", "a");
  struct Case {
    const char* application;
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"ZBRX32", "K3QXV", "LevelNum", "18"}, {"zbrx32", "k3qxv", "levelnum", "18"},
      {"ZBRX32", "K3QXV", "LEVELNUM", "18"}, {"ZBRX32", "K3QXV", "LevelNum0", "-"},
      {"ZBRX32", "K4QXV", "LevelNum", "-"},  {"OTHER", "K3QXV", "LevelNum", "-"},
      {"ZBRX32", "system", "プレーヤ", "a"}, {"ZBRX32", "SYSTEM", "ﾌﾟﾚｰﾔ", "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.Read(c.application, c.section, c.key, "-"), c.expected)
        << c.application << " " << c.section << " " << c.key;
  }
  // Writing under another spelling replaces the value and keeps the first spelling.
  store.Write("zbrx32", "k3qxv", "LEVELNUM", "4");
  auto entries = store.List("ZBRX32", "K3QXV");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "LevelNum");
  EXPECT_EQ(entries[0].value, "4");
}

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopeningAndKeepTheirBytes) {
  const std::string tricky = "あいう\"'; DROP TABLE settings; --\n\\";
  {
    SqliteSettingsStore store(dir_.path());
    store.Write("ZBRX32", "K1QXV", "Player0", tricky);
    store.Write("ZBRX32", "K1QXV", "Player1", "かきく");
  }
  SqliteSettingsStore reopened(dir_.path());
  EXPECT_EQ(reopened.Read("ZBRX32", "K1QXV", "Player0", "NoName"), tricky);
  EXPECT_EQ(reopened.Read("ZBRX32", "K1QXV", "Player1", "NoName"), "かきく");
}

TEST_F(SqliteSettingsStoreTest, ListFiltersByApplicationAndSection) {
  SqliteSettingsStore store(dir_.path());
  store.Write("ZBRX32", "SYSTEM", "LastUse", "3");
  store.Write("ZBRX32", "K3QXV", "Speed", "2000");
  store.Write("ZBRX32", "K3QXV", "HiSpeed", "600");
  store.Write("OTHER", "K3QXV", "Speed", "1");
  auto keys = [](const std::vector<SettingEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.application + "/" + e.section + "/" + e.key);
    return out;
  };
  EXPECT_THAT(keys(store.List("ZBRX32", "K3QXV")),
              ElementsAre("ZBRX32/K3QXV/HiSpeed", "ZBRX32/K3QXV/Speed"));
  EXPECT_THAT(keys(store.List("zbrx32")),
              ElementsAre("ZBRX32/K3QXV/HiSpeed", "ZBRX32/K3QXV/Speed", "ZBRX32/SYSTEM/LastUse"));
  EXPECT_EQ(store.List().size(), 4u);
}

TEST_F(SqliteSettingsStoreTest, EachWriteIsReportedAsOneLine) {
  testing::RecordingTraceSink trace;
  SqliteSettingsStore store(dir_.path(), &trace);
  store.Write("ZBRX32", "K1QXV", "Player0", "あい");
  store.Read("ZBRX32", "K1QXV", "Player0", "");
  store.Write("ZBRX32", "K1QXV", "Champ0", "a\"b\\c\nd");
  EXPECT_THAT(trace.lines(), ElementsAre("setting K1QXV Player0 \"あい\"",
                                         "setting K1QXV Champ0 \"a\\\"b\\\\c\\nd\""));
}

TEST_F(SqliteSettingsStoreTest, TwoProgramsWritingAtOnceLoseNothing) {
  constexpr int kWrites = 60;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int status = 0;
      try {
        SqliteSettingsStore store(dir_.path());
        for (int i = 0; i < kWrites; ++i) {
          std::string n = std::to_string(i);
          store.Write("ZBRX32", "K" + std::to_string(p + 1) + "QXV", "HiScore" + n, n);
          store.Write("ZBRX32", "SYSTEM", "LastUse", std::to_string(p + 1));
        }
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
  }
  // The parent opens the new database while the children do, and keeps reading meanwhile, as
  // the game does while a tool writes.
  SqliteSettingsStore parent(dir_.path());
  for (int i = 0; i < kWrites; ++i) parent.Read("ZBRX32", "K1QXV", "HiScore0", "");
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < kWrites; ++i) {
      std::string n = std::to_string(i);
      EXPECT_EQ(parent.Read("ZBRX32", "K" + std::to_string(p + 1) + "QXV", "HiScore" + n, "-"), n);
    }
  }
  EXPECT_THAT(parent.Read("ZBRX32", "SYSTEM", "LastUse", "-"), ::testing::AnyOf("1", "2"));
}

TEST_F(SqliteSettingsStoreTest, DefaultDirectoryFollowsXdgConfigHome) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  std::string xdg = saved_xdg ? saved_xdg : "", home = saved_home ? saved_home : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("HOME", "/home/pupil", 1);
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/cfg/zubrix");
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/home/pupil/.config/zubrix");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/home/pupil/.config/zubrix");
  saved_xdg ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  saved_home ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SqliteSettingsStoreTest, UnusableDirectoryIsAnError) {
  std::filesystem::path blocker = dir_.path() / "file";
  { std::ofstream(blocker) << "x"; }
  EXPECT_THROW(SqliteSettingsStore store(blocker / "zubrix"), SettingsError);
}

}  // namespace
}  // namespace zbx
