#pragma once

#include "game/core/game_state.h"
#include "shell/window/state_writer.h"

namespace zbx {

// Every field of GameState as key=value lines (tables joined by commas, PlayerScores one line
// per player row, levels 0..LevelNum), for the runner's `state` command.
void DumpGameState(const GameState& gs, StateWriter& out);

}  // namespace zbx
