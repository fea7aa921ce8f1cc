#pragma once

namespace zbx {

class GameContext;

// The play screen (`PlayRoom`) for CurrentGrade, CurrentPlayer and CurrentLevel, shown
// modeless over the opening screen (target zbx_play_screen).
void ShowPlayRoom(GameContext& game);

class ModuleLoader;
class StageRecords;
struct PlayRoomContext;
// The screen's wiring to the game: its services, its stored controls and the ways out.
PlayRoomContext MakePlayRoomContext(GameContext& game, StageRecords& records, ModuleLoader& loader);

}  // namespace zbx
