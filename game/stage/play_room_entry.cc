/*
 * Wires the play screen to a running game and opens it. ShowPlayRoom creates the records,
 * MakePlayRoomContext binds them to the game's services and exits, and the finished context moves
 * into the window. The callbacks hold references to the game, so it must outlive the window.
 */
#include "game/stage/play_room_entry.h"

#include "game/core/game_context.h"
#include "game/players/player_screens.h"
#include "game/stage/game_state_records.h"
#include "game/stage/play_form.h"
#include "game/stage/play_room.h"

namespace zbx {

PlayRoomContext MakePlayRoomContext(GameContext& game, StageRecords& records,
                                    ModuleLoader& loader) {
  PlayRoomContext ctx;
  ctx.platform = &game.platform();
  ctx.play_sound = [&game](int id, SoundMode mode) { game.PlaySoundEffect(id, mode); };
  ctx.random = &game.random();
  // Only borrowed: the caller must keep the records alive while the context is in use.
  ctx.records = &records;
  ctx.loader = &loader;
  ctx.files = &game.files();
  ctx.app_dir = game.state().AppDir;
  ctx.create_controls = [](ModuleLoader& l, HostedView& view,
                           std::unique_ptr<HostedControl>* overlay,
                           std::unique_ptr<HostedControl>* archive) {
    LoadPlayFormControls(l, view, overlay, archive);
  };
  ctx.show_speed_settings = [&game] { ShowConfigWin(game); };
  ctx.show_player_select = [&game] { game.ShowMainMenu(); };
  ctx.show_opening = [&game] {
    if (Window* opening = game.opening()) opening->Show();
  };
  // With no opening screen to close, the game is shut down directly.
  ctx.end_program = [&game] {
    // Closing the opening screen ends the program as its own closing does.
    if (Window* opening = game.opening()) {
      opening->Unload();
    } else {
      game.ShutDown();
    }
  };
  return ctx;
}

void ShowPlayRoom(GameContext& game) {
  // Modules stay open for the run; the records follow this game's GameState.
  static ModuleLoader* loader = new ModuleLoader();
  auto records = std::make_shared<GameStateRecords>(game);
  PlayRoomContext context = MakePlayRoomContext(game, *records, *loader);
  // Moving the shared pointer leaves the records where they are, so the plain pointer already in
  // the context stays valid.
  context.records_owner = std::move(records);
  game.ui().Open<PlayRoom>(std::move(context))->Show();
}

}  // namespace zbx
