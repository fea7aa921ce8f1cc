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

// What the end of a level stores: the player's file, "HiScore"/"Champ" and "Level" + player.
TEST(GameStateRecordsTest, StoresWhatAClearedLevelChanges) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "K3QXV");
  HeadlessBackend backend;
  Platform platform(backend, nullptr);
  MemorySettingsStore settings;
  Files files(dir.path());
  RecordingAudioOutput audio(backend.clock());
  SoundPlayer sound(audio, backend.clock());
  UniformRandom random(backend.clock(), 1);
  GameState state;
  state.AppDir = dir.path().string() + "/";
  state.CurrentGrade = 3;
  state.GradeSection = "K3QXV";
  state.LevelNum = 4;
  state.CurrentPlayer = 2;
  state.PlayerNames[2] = "ゆうき";
  state.CurrentLevel = 1;
  GameContext game(platform, settings, files, sound, random, state);
  GameStateRecords records(game);

  records.SetPlayerBest(1, 950);
  records.SetHiScore(1, 950, "ゆうき");
  records.SetPlayerLevel(2);
  records.SetCurrentLevel(2);

  EXPECT_EQ(state.PlayerScores[2][1], 950);
  EXPECT_EQ(settings.Read("ZBRX32", "K3QXV", "HiScore1", ""), "950");
  EXPECT_EQ(settings.Read("ZBRX32", "K3QXV", "Champ1", ""), "ゆうき");
  EXPECT_EQ(settings.Read("ZBRX32", "K3QXV", "Level2", ""), "2");
  EXPECT_EQ(state.PlayerLevels[2], 2);
  EXPECT_EQ(records.CurrentLevel(), 2);
  std::ifstream in(dir.path() / "K3QXV" / "ゆうき.DK3", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, " 0 \r\n 950 \r\n 0 \r\n 0 \r\n 0 \r\n");
  EXPECT_THROW(records.HiScore(20), std::out_of_range);
}

}  // namespace
}  // namespace zbx
