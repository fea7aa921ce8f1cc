#pragma once

#include <filesystem>

namespace zbx {

// Renames `from` to `to` unless `to` exists; 0 on success, else -1 with errno set (EEXIST when
// `to` exists). File systems without a no-replace rename get a hard link and an unlink.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace zbx
