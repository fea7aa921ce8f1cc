#include "game/players/player_name.h"

#include "shell/text/utf8.h"

namespace zbx {

bool IsSafePlayerName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxPlayerNameBytes)
    return false;
  const std::u32string text = DecodeUtf8(name);
  if (EncodeUtf8(text) != name) return false;
  for (char32_t c : text) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (control || c == U'/' || c == U'\\' || c == 0xFFFD) return false;
  }
  return true;
}

}  // namespace zbx
