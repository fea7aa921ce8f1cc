#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/draw/color.h"

namespace zbx {

// The application name of every setting of the game.
inline constexpr std::string_view kSettingsApp = "ZBRX32";

// Table sizes of the shared record.
inline constexpr int kGradeCount = 6;
inline constexpr int kMaxPlayers = 10;
// Player index 10 of PlayerScores is a spare slot (the new-player screen's deletion mode).
inline constexpr int kPlayerScoreRows = kMaxPlayers + 1;
inline constexpr int kMaxLevels = 20;
inline constexpr int kMaxLevelIndex = kMaxLevels - 1;

// Flags of the game hold -1 for true.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// The display mode record of the display-mode code: the fields the game sets or compares.
inline constexpr uint32_t kDisplayFieldsMask = 0x7C0000;
struct DisplayModeFields {
  int32_t dmBitsPerPel = 0;
  int32_t dmPelsWidth = 0;
  int32_t dmPelsHeight = 0;
  uint32_t dmFields = 0;
};

// The game's shared record: every screen reads and writes single fields of it. Widths follow
// the stored formats: 16-bit fields stay 16-bit so that what screens compute wraps as before.
struct GameState {
  std::string AppDir;  // program directory with a trailing "/"
  int16_t CurrentGrade = 0;  // 1..6, 0 = none
  std::string GradeSection;  // "K" + grade + "QXV"
  std::string TitlePrefix;   // window captions of the player screens
  int16_t LevelNum = 0;      // highest level index, 0..19
  int32_t KanjiInterval = 2000;
  int32_t LastKanjiInterval = 600;
  int32_t RecPlayerNum = 0;  // 0..10 (11 only in the new-player screen's deletion mode)
  std::array<std::string, kMaxPlayers> PlayerNames{};  // "" for an empty slot
  std::array<int32_t, kMaxPlayers> PlayerLevels{};     // levels cleared per slot
  std::array<std::array<int16_t, kMaxLevels>, kPlayerScoreRows> PlayerScores{};
  std::array<int32_t, kMaxLevels> HiScores{};
  std::array<std::string, kMaxLevels> ChampNames{};
  int16_t CurrentPlayer = 0;
  int16_t CurrentLevel = 0;
  std::array<int16_t, kGradeCount> GradeInstalled{};  // -1 when grade index+1 is set up
  int16_t InstalledGradeCount = 0;
  float FontScale = 1.0f;
  int16_t FocusRow = 0;  // the opening screen's keyboard row
  // The WAV bytes of the sound now playing; they live in the sound player until the next
  // sound replaces them (PlaySoundEffect keeps this view current).
  std::span<const uint8_t> SoundBuffer;
  Color ShadowColor = 0x808080;
  Color HighlightColor = 0xFFFFFF;
  int32_t ScreenWidthPx = 0;
  int32_t ScreenHeightPx = 0;
  int32_t ScreenBits = 0;
  DisplayModeFields DisplayModeRecord;
  int32_t OriginalModeIndex = 0;
  int32_t LowResModeIndex = 0;
  int32_t ModeSwitched = 0;  // -1 when the display was switched to 640 x 480
};

}  // namespace zbx
