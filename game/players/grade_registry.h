#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/game_state.h"
#include "game/players/stored_number.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// "K" + grade digit + "QXV": the grade's settings section and its folder beside the program.
std::string GradeSectionName(int grade);

// A key name: the fixed word and the index in decimal ("Player0", "HiScore19").
std::string IndexedKey(std::string_view word, int index);

// Where the game can use each number of a grade's section. Counts, levels and scores are held
// to the nearest bound; the intervals to the range the speed settings offer, so that no timer
// stops (0) or crawls for minutes.
inline constexpr StoredNumberRule kLevelNumRule{0, 0, kMaxLevelIndex};
inline constexpr StoredNumberRule kSpeedRule{2000, 500, 3000};
inline constexpr StoredNumberRule kHiSpeedRule{600, 300, 2000};
inline constexpr StoredNumberRule kRecPlayerNumRule{0, 0, kMaxPlayers};
inline constexpr StoredNumberRule kPlayerLevelRule{0, 0, kMaxLevels};
inline constexpr StoredNumberRule kHiScoreRule{0, 0, 32767};

// One grade's registry in the settings store (section K<n>QXV). Numbers are read strictly and
// held by the rules above (the default for an absent or unreadable value); a slot whose name
// cannot be a record file's reads as empty. Slot and level arguments outside their tables read
// as the default and are not written. The setters write single keys: a change that depends on
// what is stored belongs in registry_changes.h, which makes it one transaction.
class GradeRegistry {
 public:
  GradeRegistry(SettingsStore& store, std::string section)
      : store_(store), section_(std::move(section)) {}

  const std::string& section() const { return section_; }

  int16_t LevelNum();
  int32_t Speed();
  // "HiSpeed" with the caller's default (the game plays 600, the speed screen shows 800).
  int32_t HiSpeed(int32_t default_value = kHiSpeedRule.default_value);
  // The registered players: "RecPlayerNum", but never fewer than the slots holding a name, so
  // that a damaged count hides no player and no registration overwrites one.
  int32_t RecPlayerNum();
  // The player of a slot, "" for an empty slot ("NoName", absent, or a name unfit for a file).
  std::string PlayerName(int slot);
  // The slot's stored name as it is, nothing when absent.
  std::optional<std::string> StoredPlayerName(int slot);
  int32_t PlayerLevel(int slot);
  int32_t HiScore(int level);
  // The holder of a level's best score; "" when none or not a usable name.
  std::string Champ(int level);

  void SetSpeeds(int32_t speed, int32_t hi_speed);
  void SetRecPlayerNum(int32_t count);
  void SetPlayerName(int slot, std::string_view name);
  void SetPlayerLevel(int slot, int32_t levels);
  // A new best score of a level and its holder.
  void SetHiScore(int level, int32_t score, std::string_view champ);

 private:
  std::string ReadText(std::string_view key, std::string_view default_value);
  int32_t ReadNumber(std::string_view key, const StoredNumberRule& rule);
  void Write(std::string_view key, std::string_view value);

  SettingsStore& store_;
  std::string section_;
};

}  // namespace zbx
