#pragma once

namespace zbx {

class GameContext;

// The play screen (`PlayRoom`) for CurrentGrade, CurrentPlayer and CurrentLevel, shown
// modeless over the opening screen (target zbx_play_screen).
void ShowPlayRoom(GameContext& game);

}  // namespace zbx
