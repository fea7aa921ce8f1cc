#pragma once

#include <memory>

#include "game/core/game_context.h"
#include "game/core/game_state.h"
#include "game/core/shot_log.h"
#include "shell/app/application.h"
#include "shell/settings/answer_log.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// The game as a program on the platform: the real window (zbrx32) and the headless runner
// (zbx-run) both start it. Start opens the shared state and the opening screen, whose load is
// the start-up sequence, on the platform's services (settings, files, sound, random numbers):
// the runner chooses where sound goes and the random seed when it creates the platform.
class GameApp final : public Application {
 public:
  GameApp();
  ~GameApp() override;

  void Start(Platform& platform) override;
  void DumpState(StateWriter& out) const override;

  GameContext* context() { return context_.get(); }

 private:
  void StartAnswerLog(SettingsStore& settings);

  GameState state_;
  // In this order the shot log goes before the answer log and writes what is left into it.
  std::unique_ptr<AnswerLog> answer_log_;
  std::unique_ptr<ShotLog> shot_log_;
  std::unique_ptr<GameContext> context_;
};

}  // namespace zbx
