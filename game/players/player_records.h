#pragma once

#include <string_view>

#include "game/core/game_state.h"
#include "shell/files/files.h"

namespace zbx {

// The record files of the current grade as the screens use them (grade, folder and level
// count from GameState). Slots are 0..9, and 10 for the spare row of PlayerScores.

// Registration and slot reuse: sets the slot's scores of levels 0..LevelNum to 0 and writes
// them as a new file for `name`. False when the name cannot be a file name (nothing written).
bool CreatePlayerRecordFile(GameState& state, Files& files, int slot, std::string_view name);

// After a better score: writes PlayerScores(slot, 0..LevelNum) to the file of
// PlayerNames(slot), replacing the old file atomically. False when the slot has no usable name.
bool RewritePlayerRecordFile(const GameState& state, Files& files, int slot);

// Deleting a player: removes the file of `name`; a missing file counts as already deleted.
void DeletePlayerRecordFile(const GameState& state, Files& files, std::string_view name);

// Loading a grade: reads the first PlayerLevels(i) scores of each of the first RecPlayerNum
// players into PlayerScores(i, ...); an empty slot or a missing or short file leaves 0s.
void LoadPlayerRecordFiles(GameState& state, const Files& files);

}  // namespace zbx
