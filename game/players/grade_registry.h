#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/game_state.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// "K" + grade digit + "QXV": the grade's settings section and its folder beside the program.
std::string GradeSectionName(int grade);

// A key name: the fixed word and the index in decimal ("Player0", "HiScore19").
std::string IndexedKey(std::string_view word, int index);

// One grade's registry in the settings store (section K<n>QXV). Reads give the default of a
// key when it is absent or not a number, and keep numbers that index tables inside them:
// "LevelNum" 0..19, "RecPlayerNum" 0..10, Level<i> 0..20. Slot and level arguments outside
// their tables read as the default and are not written.
class GradeRegistry {
 public:
  GradeRegistry(SettingsStore& store, std::string section)
      : store_(store), section_(std::move(section)) {}

  const std::string& section() const { return section_; }

  int16_t LevelNum();
  int32_t Speed();
  // "HiSpeed" with the caller's default (the game plays 600, the speed screen shows 800).
  int32_t HiSpeed(int32_t default_value = 600);
  int32_t RecPlayerNum();
  // The player of a slot, "" for an empty slot ("NoName", absent, or a name unfit for a file).
  std::string PlayerName(int slot);
  int32_t PlayerLevel(int slot);
  int32_t HiScore(int level);
  std::string Champ(int level);

  void SetSpeeds(int32_t speed, int32_t hi_speed);
  void SetRecPlayerNum(int32_t count);
  void SetPlayerName(int slot, std::string_view name);
  void SetPlayerLevel(int slot, int32_t levels);
  // A new best score of a level and its holder (written together).
  void SetHiScore(int level, int32_t score, std::string_view champ);

 private:
  std::string ReadText(std::string_view key, std::string_view default_value);
  int32_t ReadNumber(std::string_view key, int32_t default_value);
  void Write(std::string_view key, std::string_view value);

  SettingsStore& store_;
  std::string section_;
};

}  // namespace zbx
