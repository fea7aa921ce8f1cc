#include "game/players/player_record_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/players/player_records.h"
#include "shell/settings/memory_settings_store.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlayerRecordFileTest, WritesOneLineInPrintFormPerLevel) {
  const int16_t scores[] = {0, 1250, -40, 32767, -32768};
  EXPECT_EQ(FormatPlayerRecord(scores), " 0 \r\n 1250 \r\n-40 \r\n 32767 \r\n-32768 \r\n");
  const int16_t zero[] = {0};
  EXPECT_EQ(FormatPlayerRecord(zero), std::string("\x20\x30\x20\x0D\x0A"));
}

TEST(PlayerRecordFileTest, ReadsTheFirstNumbersAsScores) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    std::vector<int16_t> want;
  };
  const Case cases[] = {
      {"own format", " 10 \r\n 20 \r\n 30 \r\n", 3, {10, 20, 30}},
      {"only the cleared levels", " 1 \r\n 2 \r\n 3 \r\n 4 \r\n", 2, {1, 2}},
      {"none wanted", " 1 \r\n", 0, {}},
      {"blanks and commas end numbers", "5,6 7\n  8\r\n", 4, {5, 6, 7, 8}},
      {"short file reads 0", " 9 \r\n", 3, {9, 0, 0}},
      {"empty file reads 0", "", 2, {0, 0}},
      {"non-numbers read 0", "abc\r\n 4 \r\n", 2, {0, 4}},
      {"beyond 16 bits held at the limit",
       " 40000 \r\n-99999 \r\n 1e9 \r\n",
       3,
       {32767, -32768, 32767}},
      {"negative scores", "-250 \r\n", 1, {-250}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePlayerRecord(c.bytes, c.count), c.want) << c.what;
}

TEST(PlayerRecordFileTest, UnsafeNamesNeverBecomePaths) {
  for (std::string_view name : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                std::string_view("../x"), std::string_view("a/b"),
                                std::string_view("/etc"), std::string_view("a\0b", 3)}) {
    EXPECT_FALSE(PlayerRecordPath("/games/zbx/", 3, name)) << name;
  }
  EXPECT_EQ(PlayerRecordPath("/games/zbx/", 3, "あいう")->string(), "/games/zbx/K3QXV/あいう.DK3");
  EXPECT_EQ(PlayerRecordPath("/games/zbx/", 1, "...")->string(), "/games/zbx/K1QXV/....DK1");
}

class PlayerRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_.path() / "K3QXV");
    state_.AppDir = dir_.path().string() + "/";
    state_.CurrentGrade = 3;
    state_.LevelNum = 4;
  }
  std::filesystem::path File(const std::string& name) { return dir_.path() / "K3QXV" / name; }

  testing::TempDir dir_;
  Files files_{dir_.path()};
  GameState state_;
};

TEST_F(PlayerRecordsTest, CreateRewriteAndLoadByteForByte) {
  state_.PlayerScores[0][2] = 77;
  ASSERT_TRUE(CreatePlayerRecordFile(state_, files_, 0, "あいう"));
  EXPECT_EQ(Slurp(File("あいう.DK3")), std::string(" 0 \r\n") + " 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(state_.PlayerScores[0][2], 0);

  state_.PlayerNames[0] = "あいう";
  state_.GradeSection = "K3QXV";
  MemorySettingsStore store;
  store.Write(kSettingsApp, "K3QXV", "Player0", "あいう");
  ASSERT_TRUE(RecordPlayerBest(state_, files_, store, 0, 0, 1250));
  ASSERT_TRUE(RecordPlayerBest(state_, files_, store, 0, 1, 32767));
  EXPECT_EQ(Slurp(File("あいう.DK3")), " 1250 \r\n 32767 \r\n 0 \r\n 0 \r\n 0 \r\n");
  // Never lower: a better score another game wrote stays.
  ASSERT_TRUE(RecordPlayerBest(state_, files_, store, 0, 0, 900));
  EXPECT_EQ(Slurp(File("あいう.DK3")), " 1250 \r\n 32767 \r\n 0 \r\n 0 \r\n 0 \r\n");
  // Another player in the slot now: the old one's scores go nowhere.
  store.Write(kSettingsApp, "K3QXV", "Player0", "かき");
  EXPECT_FALSE(RecordPlayerBest(state_, files_, store, 0, 2, 500));

  GameState loaded = state_;
  loaded.PlayerScores = {};
  loaded.RecPlayerNum = 1;
  loaded.PlayerLevels[0] = 2;
  LoadPlayerRecordFiles(loaded, files_);
  EXPECT_EQ(loaded.PlayerScores[0][0], 1250);
  EXPECT_EQ(loaded.PlayerScores[0][1], 32767);
}

TEST_F(PlayerRecordsTest, LoadSkipsEmptySlotsAndMissingFiles) {
  state_.RecPlayerNum = 3;
  state_.PlayerNames = {"", "いない", "ある"};
  state_.PlayerLevels = {5, 5, 1};
  std::ofstream(File("ある.DK3"), std::ios::binary) << " 42 \r\n 43 \r\n";
  std::ofstream(File(".DK3"), std::ios::binary) << " 99 \r\n";
  LoadPlayerRecordFiles(state_, files_);
  EXPECT_EQ(state_.PlayerScores[0][0], 0);
  EXPECT_EQ(state_.PlayerScores[1][0], 0);
  EXPECT_EQ(state_.PlayerScores[2][0], 42);
  EXPECT_EQ(state_.PlayerScores[2][1], 0) << "only the cleared levels are read";
}

TEST_F(PlayerRecordsTest, DeleteOfAMissingFileIsQuiet) {
  ASSERT_TRUE(CreatePlayerRecordFile(state_, files_, 10, "かき"));
  DeletePlayerRecordFile(state_, files_, "かき");
  EXPECT_FALSE(std::filesystem::exists(File("かき.DK3")));
  DeletePlayerRecordFile(state_, files_, "かき");
  DeletePlayerRecordFile(state_, files_, "..");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "K3QXV"));
}

TEST_F(PlayerRecordsTest, CrashDuringRewriteLeavesTheOldFileWhole) {
  const int16_t old_scores[] = {1, 2, 3, 4, 5};
  const auto path = File("あいう.DK3");
  WritePlayerRecord(files_, path, old_scores);
  const std::string before = Slurp(path);

  const int16_t new_scores[] = {900, 800, 700, 600, 500};
  for (RewriteStep crash_at :
       {RewriteStep::kTempCreated, RewriteStep::kHalfWritten, RewriteStep::kSynced}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WritePlayerRecord(files_, path, new_scores, [&](RewriteStep step) {
        if (step == crash_at) _exit(3);
      });
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Slurp(path), before) << static_cast<int>(crash_at);
  }
  WritePlayerRecord(files_, path, new_scores);
  EXPECT_EQ(Slurp(path), FormatPlayerRecord(new_scores));
}

}  // namespace
}  // namespace zbx
