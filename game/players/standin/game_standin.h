#pragma once

// Temporary stand-in for the shared game state and services until the start-up code lands.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/shell/app/platform.h"
#include "game/shell/draw/canvas.h"
#include "game/shell/draw/surface.h"
#include "game/shell/files/files.h"
#include "game/shell/settings/settings_store.h"
#include "game/shell/sound/sound_player.h"

namespace zbx {

inline constexpr std::string_view kAppName = "ZBRX32";

struct GameState {
  std::string AppDir;  // with a trailing "/"
  int16_t CurrentGrade = 0;
  std::string GradeSection;
  std::string TitlePrefix;
  int16_t LevelNum = 0;
  int32_t KanjiInterval = 2000;
  int32_t LastKanjiInterval = 600;
  int32_t RecPlayerNum = 0;
  std::array<std::string, 10> PlayerNames;
  std::array<int32_t, 10> PlayerLevels{};
  std::array<std::array<int16_t, 20>, 11> PlayerScores{};
  std::array<int32_t, 20> HiScores{};
  std::array<std::string, 20> ChampNames;
  int16_t CurrentPlayer = 0;
  int16_t CurrentLevel = 0;
  float FontScale = 1.0f;
};

struct GameContext {
  Platform& platform;
  GameState& state;
  SettingsStore& settings;
  Files& files;
  SoundPlayer& sound;
};

void PlaySoundEffect(GameContext& ctx, int id);
void DrawEmbossedText(Canvas& canvas, bool raised, int x, int y, Color face, Color back,
                      int offset, std::string_view text);

bool IsSafeRecordName(std::string_view name);
std::filesystem::path PlayerRecordPath(const GameState& state, std::string_view name);
// Writes LevelNum + 1 zero scores for the player of `slot`.
void CreatePlayerRecordFile(GameContext& ctx, int slot);
bool DeletePlayerRecordFile(GameContext& ctx, std::string_view name);

// A 24-bit or 8-bit BMP as a surface (empty when malformed).
Surface DecodeBmp(std::span<const uint8_t> bytes);
Surface ResourceBitmap(int id);

void ShowPlayRoom(GameContext& ctx);

}  // namespace zbx
