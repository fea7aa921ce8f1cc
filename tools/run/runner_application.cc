#include "tools/run/runner_application.h"

#ifdef ZBX_RUN_GAME
#include "game/game_application.h"
#else
#include "tools/gallery/gallery_app.h"
#endif

namespace zbx {

std::unique_ptr<Application> MakeRunnerApplication() {
#ifdef ZBX_RUN_GAME
  return MakeGameApplication();
#else
  return std::make_unique<GalleryApp>();
#endif
}

}  // namespace zbx
