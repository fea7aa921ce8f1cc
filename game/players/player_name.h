#pragma once

#include <cstddef>
#include <string_view>

namespace zbx {

// The name stored for a slot that holds no player.
inline constexpr std::string_view kNoName = "NoName";

// The longest name, in bytes, whose record file and the temporary file of its rewrite
// (".NAME.DKn.tmp-XXXXXX") both fit the 255-byte file names of common file systems.
inline constexpr size_t kMaxPlayerNameBytes = 255 - 16;

// Whether a player name can be part of a record file's path. Names come from the settings
// store, which anyone can edit: a path separator, "." or "..", a control character (which
// would also break lines of logs), text that is not UTF-8, or a name too long for a file name
// would read, write or delete the wrong file, or fail when the file is written. Such a name is
// refused where it is typed and its slot reads as empty.
bool IsSafePlayerName(std::string_view name);

}  // namespace zbx
