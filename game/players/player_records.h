#pragma once

#include <string_view>

#include "game/core/game_state.h"
#include "shell/files/files.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// The record files of the current grade as the screens use them (grade, folder and level
// count from GameState). Slots are 0..9, and 10 for the spare row of PlayerScores.

// Registration and slot reuse: sets the slot's scores of levels 0..LevelNum to 0 and writes
// them as a new file for `name`. False when the name cannot be a file name (nothing written).
bool CreatePlayerRecordFile(GameState& state, Files& files, int slot, std::string_view name);

// A better score of the player in `slot` on `level`. Inside a write transaction of the settings
// store (which every game takes for its record changes, so no two interleave) it reads the
// player's file again, keeps for each level the better of the file's and PlayerScores(slot, ...)
// (another game may have raised one meanwhile), puts `score` at `level` and rewrites the file;
// PlayerScores(slot, ...) gets the result. Nothing is written, and false returned, when the slot
// no longer holds the player or has no usable name. Throws FileError, SettingsError.
bool RecordPlayerBest(GameState& state, Files& files, SettingsStore& store, int slot, int level,
                      int16_t score);

// Deleting a player: removes the file of `name`; a missing file counts as already deleted.
void DeletePlayerRecordFile(const GameState& state, Files& files, std::string_view name);

// Loading a grade: reads the first PlayerLevels(i) scores of each of the first RecPlayerNum
// players into PlayerScores(i, ...); an empty slot or a missing or short file leaves 0s.
void LoadPlayerRecordFiles(GameState& state, const Files& files);

}  // namespace zbx
