#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/core/game_state.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// The changes of a grade's registry that depend on what is stored. Each one re-reads what it
// changes inside one write transaction of the settings store and writes all its keys together,
// so that two games (or a game and a tool) never lose each other's changes, and a crash leaves
// the whole change or none of it. The keys and values are those of GradeRegistry.
//
// All throw SettingsError (a busy store among them); nothing is then changed.

// The players of a grade as stored.
struct PlayerTable {
  int32_t count = 0;                             // RecPlayerNum
  std::array<std::string, kMaxPlayers> names{};  // "" for an empty slot
  std::array<int32_t, kMaxPlayers> levels{};     // Level<i>
};

// Copies the table into the shared state (RecPlayerNum, PlayerNames, PlayerLevels).
void ApplyPlayerTable(const PlayerTable& players, GameState& state);

enum class Registration {
  kRegistered,         // the name has slot `slot` now
  kAlreadyRegistered,  // a player of that name exists (in slot `slot`)
  kFull,               // ten players: one must be deleted first
};
struct RegistrationResult {
  Registration outcome = Registration::kFull;
  int slot = -1;
  PlayerTable players;  // as stored after the change
};

// Appends a new player at the first never-used slot: "RecPlayerNum" = new count and
// Player<i> for every slot up to it (the others with their stored text).
RegistrationResult RegisterPlayer(SettingsStore& store, const std::string& section,
                                  std::string_view name);

enum class Replacement {
  kReplaced,           // the slot holds the new player now, with Level<slot> = 0
  kAlreadyRegistered,  // another slot holds the new name meanwhile
  kSlotChanged,        // the slot no longer holds the player to be deleted
};
struct ReplacementResult {
  Replacement outcome = Replacement::kSlotChanged;
  PlayerTable players;
};

// Gives the slot of `old_name` to `new_name` (deleting a player to make room). `also` runs in
// the same transaction once the slot is given (what else goes with the deleted player, such as
// their answer log); when it throws, nothing is changed.
ReplacementResult ReplacePlayer(SettingsStore& store, const std::string& section, int slot,
                                std::string_view old_name, std::string_view new_name,
                                const std::function<void()>& also = {});

enum class HiScoreOutcome {
  kNewChampion,  // the score beat the stored best: it and its holder are stored
  kTied,         // the score equals the stored best
  kBelow,        // the stored best is higher (another game may have raised it)
};
struct HiScoreResult {
  HiScoreOutcome outcome = HiScoreOutcome::kBelow;
  int32_t hi_score = 0;  // the level's best score and its holder after the change
  std::string champ;
};

// Offers a level's score for its best: stores "HiScore<l>" and "Champ<l>" together when it beats
// the stored one.
HiScoreResult OfferHiScore(SettingsStore& store, const std::string& section, int level,
                           int32_t score, std::string_view champ);

// Raises "Level<slot>" to `levels` when the slot still holds `name` and has fewer; returns the
// levels the player has cleared after that (`levels` itself, nothing stored, when the slot
// holds someone else now).
int32_t RaisePlayerLevel(SettingsStore& store, const std::string& section, int slot,
                         std::string_view name, int32_t levels);

// Stores both intervals of the speed settings together.
void StoreSpeeds(SettingsStore& store, const std::string& section, int32_t speed, int32_t hi_speed);

}  // namespace zbx
