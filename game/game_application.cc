#include "game/game_application.h"

#include "game/game_app.h"

namespace zbx {

std::unique_ptr<Application> MakeGameApplication() { return std::make_unique<GameApp>(); }

}  // namespace zbx
