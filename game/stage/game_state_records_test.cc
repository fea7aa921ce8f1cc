#include "game/stage/game_state_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/core/game_context.h"
#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/random/uniform_random.h"
#include "shell/settings/memory_settings_store.h"
#include "shell/sound/recording_audio_output.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

// The services of a game around the records of one grade-3 player.
class GameStateRecordsTest : public ::testing::Test {
 protected:
  GameStateRecordsTest() {
    std::filesystem::create_directories(dir_.path() / "K3QXV");
    state_.AppDir = dir_.path().string() + "/";
    state_.CurrentGrade = 3;
    state_.GradeSection = "K3QXV";
    state_.LevelNum = 4;
    state_.CurrentPlayer = 2;
    state_.PlayerNames[2] = "ゆうき";
    state_.CurrentLevel = 1;
    Store("RecPlayerNum", "3");
    Store("Player2", "ゆうき");
  }
  void Store(const std::string& key, const std::string& value) {
    settings_.Write("ZBRX32", "K3QXV", key, value);
  }
  std::string Stored(const std::string& key) { return settings_.Read("ZBRX32", "K3QXV", key, ""); }
  std::string RecordFile() {
    std::ifstream in(dir_.path() / "K3QXV" / "ゆうき.DK3", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::TempDir dir_;
  HeadlessBackend backend_;
  Platform platform_{backend_, nullptr};
  MemorySettingsStore settings_;
  Files files_{dir_.path()};
  RecordingAudioOutput audio_{backend_.clock()};
  SoundPlayer sound_{audio_, backend_.clock()};
  UniformRandom random_{backend_.clock(), 1};
  GameState state_;
  GameContext game_{platform_, settings_, files_, sound_, random_, state_};
  GameStateRecords records_{game_};
};

// What the end of a level stores: the player's file, "HiScore"/"Champ" and "Level" + player.
TEST_F(GameStateRecordsTest, StoresWhatAClearedLevelChanges) {
  records_.SetPlayerBest(1, 950);
  EXPECT_EQ(records_.OfferHiScore(1, 950, "ゆうき"), StageRecords::HiScoreResult::kNewChampion);
  records_.SetPlayerLevel(2);
  records_.SetCurrentLevel(2);

  EXPECT_EQ(state_.PlayerScores[2][1], 950);
  EXPECT_EQ(Stored("HiScore1"), "950");
  EXPECT_EQ(Stored("Champ1"), "ゆうき");
  EXPECT_EQ(Stored("Level2"), "2");
  EXPECT_EQ(state_.PlayerLevels[2], 2);
  EXPECT_EQ(records_.CurrentLevel(), 2);
  EXPECT_EQ(RecordFile(), " 0 \r\n 950 \r\n 0 \r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(records_.OfferHiScore(1, 950, "ゆうき"), StageRecords::HiScoreResult::kTied);
  EXPECT_THROW(records_.HiScore(20), std::out_of_range);
}

// Another game of the same grade changed the records since this one loaded them.
TEST_F(GameStateRecordsTest, WhatAnotherGameStoredMeanwhileIsKept) {
  Store("HiScore1", "980");
  Store("Champ1", "さくら");
  Store("Level2", "4");
  std::ofstream(dir_.path() / "K3QXV" / "ゆうき.DK3", std::ios::binary)
      << " 700 \r\n 900 \r\n 0 \r\n 300 \r\n 0 \r\n";

  records_.SetPlayerBest(1, 950);
  EXPECT_EQ(RecordFile(), " 700 \r\n 950 \r\n 0 \r\n 300 \r\n 0 \r\n");
  EXPECT_EQ(state_.PlayerScores[2][3], 300);
  EXPECT_EQ(records_.OfferHiScore(1, 950, "ゆうき"), StageRecords::HiScoreResult::kBelow)
      << "no second champion told";
  EXPECT_EQ(Stored("HiScore1"), "980");
  EXPECT_EQ(Stored("Champ1"), "さくら");
  EXPECT_EQ(records_.HiScore(1), 980);
  EXPECT_EQ(records_.ChampName(1), "さくら");
  records_.SetPlayerLevel(2);
  EXPECT_EQ(Stored("Level2"), "4") << "never lowered";
  EXPECT_EQ(state_.PlayerLevels[2], 4);
}

TEST_F(GameStateRecordsTest, APlayerReplacedMeanwhileGetsNothingOfTheOldOnes) {
  Store("Player2", "かな");
  Store("Level2", "0");
  records_.SetPlayerBest(1, 950);
  records_.SetPlayerLevel(2);
  EXPECT_EQ(Stored("Level2"), "0");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "K3QXV" / "ゆうき.DK3"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "K3QXV" / "かな.DK3"));
}

}  // namespace
}  // namespace zbx
