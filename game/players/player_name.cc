#include "game/players/player_name.h"

namespace zbx {

bool IsSafePlayerName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace zbx
