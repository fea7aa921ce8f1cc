#pragma once

namespace zbx {

class GameContext;

// The player screens, shown modeless over the opening screen (target zbx_player_screens).
// Player select (`MainMenu`): the registered players of the current grade; a choice sets
// CurrentPlayer and goes on to the stage select.
void ShowMainMenu(GameContext& game);
// New player entry (`NameInput`): registers a player, or deletes one to make room.
void ShowNameInput(GameContext& game);
// Stage select (`SecMenu`) for CurrentPlayer: a level that player has opened starts the play
// screen.
void ShowSecMenu(GameContext& game);
// Speed settings (`ConfigWin`), modal: returns when the dialog is closed. OK stores "Speed" and
// "HiSpeed" for the grade and puts them into KanjiInterval and LastKanjiInterval at once.
void ShowConfigWin(GameContext& game);

}  // namespace zbx
