#include "game/game_app.h"

#include "game/core/game_state_dump.h"
#include "game/players/player_screens.h"
#include "game/stage/play_room_entry.h"
#include "game/startup/opening.h"
#include "game/ui/game_resources.h"
#include "shell/settings/sqlite_answer_log.h"

namespace zbx {

GameApp::GameApp() = default;

// The shot log writes what a game ended in the middle of left, before its log goes.
GameApp::~GameApp() = default;

void GameApp::Start(Platform& platform) {
  GameResourcesLinked();
  platform.msgbox().SetDefaultTitle("ズブリクス");  // before the store may have to say something
  SettingsStore& settings = platform.settings();    // opened now: a failure stops the start
  platform.random().SeedFromClock();
  context_ = std::make_unique<GameContext>(platform, settings, platform.files(), platform.sound(),
                                           platform.random(), state_);
  platform.set_application(this);  // state dumps of the test trace carry the game state
  StartAnswerLog(settings);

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

void GameApp::StartAnswerLog(SettingsStore& settings) {
  // The log lives in the settings database; a store of another kind (a test's) keeps none.
  auto* database = dynamic_cast<SqliteSettingsStore*>(&settings);
  if (database == nullptr) return;
  try {
    answer_log_ = std::make_unique<SqliteAnswerLog>(*database);
  } catch (const SettingsError&) {
    return;  // its table could not be made now (a busy store): no reason to keep a pupil waiting
  }
  shot_log_ = std::make_unique<ShotLog>(*answer_log_);
  context_->set_answer_log(shot_log_.get());
}

void GameApp::DumpState(StateWriter& out) const {
  out.Put("program", "zbrx32");
  DumpGameState(state_, out);
  if (context_ != nullptr)
    if (auto* opening = dynamic_cast<const Opening*>(context_->opening()))
      if (opening->ui().IsLoaded(opening)) opening->DumpOpening(out);
}

}  // namespace zbx
