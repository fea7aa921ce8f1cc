#include "game/game_app.h"

#include "game/core/game_state_dump.h"
#include "game/players/player_screens.h"
#include "game/stage/play_room_entry.h"
#include "game/startup/opening.h"
#include "game/ui/game_resources.h"

namespace zbx {

GameApp::GameApp() = default;

GameApp::~GameApp() {
  try {
    FlushPlayRoomShots();  // a game the program ended in the middle of
  } catch (...) {
    // Ending anyway; the log is no reason to fail.
  }
}

void GameApp::Start(Platform& platform) {
  GameResourcesLinked();
  SettingsStore& settings = platform.settings();  // opened now: a failure stops the start
  platform.random().SeedFromClock();
  context_ = std::make_unique<GameContext>(platform, settings, platform.files(), platform.sound(),
                                           platform.random(), state_);
  platform.msgbox().SetDefaultTitle("ズブリクス");
  platform.set_application(this);  // state dumps of the test trace carry the game state

  GameContext::Screens& screens = context_->screens();
  screens.show_main_menu = [](GameContext& g) { ShowMainMenu(g); };
  screens.show_name_input = [](GameContext& g) { ShowNameInput(g); };
  screens.show_play_room = [](GameContext& g) { ShowPlayRoom(g); };
  screens.shut_down = [](GameContext& g) {
    if (auto* opening = dynamic_cast<Opening*>(g.opening())) opening->ShutDown();
    g.ui().End();
  };
  Opening* opening = platform.ui().Open<Opening>(*context_);
  context_->set_opening(opening);
}

void GameApp::DumpState(StateWriter& out) const {
  out.Put("program", "zbrx32");
  DumpGameState(state_, out);
  if (context_ != nullptr)
    if (auto* opening = dynamic_cast<const Opening*>(context_->opening()))
      if (opening->ui().IsLoaded(opening)) opening->DumpOpening(out);
}

}  // namespace zbx
