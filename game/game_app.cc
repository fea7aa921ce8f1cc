#include "game/game_app.h"

#include "game/players/player_screens.h"
#include "game/shell/settings/sqlite_settings_store.h"
#include "game/shell/sound/recording_audio_output.h"
#include "game/stage/play_room_entry.h"
#include "game/startup/game_resources.h"
#include "game/startup/game_state_dump.h"
#include "game/startup/opening.h"

namespace zbx {

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

void GameApp::Start(Platform& platform) {
  GameResourcesLinked();
  const std::string& config = platform.config_dir();
  settings_ = std::make_unique<SqliteSettingsStore>(
      config.empty() ? SqliteSettingsStore::DefaultDirectory() : std::filesystem::path(config),
      platform.trace());
  files_ = std::make_unique<Files>(platform.app_dir(), platform.trace());
  audio_ = options_.make_audio ? options_.make_audio(platform.clock())
                               : std::make_unique<RecordingAudioOutput>(platform.clock());
  sound_ = std::make_unique<SoundPlayer>(*audio_, platform.clock(), platform.trace());
  random_ = std::make_unique<UniformRandom>(platform.clock(), options_.random_seed);
  random_->SeedFromClock();
  context_ = std::make_unique<GameContext>(platform, *settings_, *files_, *sound_, *random_,
                                           state_);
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
