#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/shell/app/application.h"
#include "game/shell/files/files.h"
#include "game/shell/random/uniform_random.h"
#include "game/shell/settings/settings_store.h"
#include "game/shell/sound/audio_output.h"
#include "game/shell/sound/sound_player.h"
#include "game/startup/game_context.h"
#include "game/startup/game_state.h"

namespace zbx {

// The game as a program on the platform: the real window (zbrx32) and the headless runner
// (zbx-run) both start it. Start creates the services, the shared state and the opening
// screen, whose load is the start-up sequence.
class GameApp final : public Application {
 public:
  struct Options {
    // Where sound goes; none: recorded on the platform's clock (headless runs).
    std::function<std::unique_ptr<AudioOutput>(Clock&)> make_audio;
    // Base seed of the random numbers; the real program passes UniformRandom::EntropySeed().
    uint64_t random_seed = 1;
  };

  GameApp() : GameApp(Options{}) {}
  explicit GameApp(Options options);
  ~GameApp() override;

  void Start(Platform& platform) override;
  void DumpState(StateWriter& out) const override;

  GameContext* context() { return context_.get(); }
  AudioOutput* audio() { return audio_.get(); }

 private:
  Options options_;
  GameState state_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Files> files_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<SoundPlayer> sound_;
  std::unique_ptr<UniformRandom> random_;
  std::unique_ptr<GameContext> context_;
};

}  // namespace zbx
