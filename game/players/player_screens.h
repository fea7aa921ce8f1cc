#pragma once

namespace zbx {

class GameContext;

// The player screens, shown modeless over the opening screen (target zbx_player_screens).
// Player select (`MainMenu`): the registered players of the current grade; a choice sets
// CurrentPlayer and goes on to the stage select.
void ShowMainMenu(GameContext& game);
// New player entry (`NameInput`): registers a player, or deletes one to make room.
void ShowNameInput(GameContext& game);

}  // namespace zbx
