#include "game/startup/game_resources.h"

namespace zbx {

bool GameResourcesLinked() { return true; }

}  // namespace zbx
