#include "game/ui/game_resources.h"

namespace zbx {

bool GameResourcesLinked() { return true; }

}  // namespace zbx
