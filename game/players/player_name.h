#pragma once

#include <string_view>

namespace zbx {

// The name stored for a slot that holds no player.
inline constexpr std::string_view kNoName = "NoName";

// Whether a stored player name may become part of a record file's path. Names come from the
// settings store, which anyone can edit: a path separator, a NUL, "." or ".." would let the
// game read, write or delete a file outside the grade folder. Such a slot reads as empty.
bool IsSafePlayerName(std::string_view name);

}  // namespace zbx
