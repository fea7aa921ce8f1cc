#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zbx {

// Temporary files that a crash may leave behind, and their removal.
//
// A temporary file made here is created exclusively (O_EXCL, mode 0600) and held under an
// exclusive lock for as long as its descriptor stays open. The lock dies with the process,
// so a file whose lock can be taken belongs to nobody any more: RemoveAbandonedTempFiles
// deletes exactly those, and never a file another running program is still writing.

// Creates a file from a mkstemp pattern ("dir/.name.tmp-XXXXXX", the Xs replaced in place) and
// returns its open, locked descriptor, or -1 with errno set.
int CreateOwnedTempFile(std::string& pattern);

// Removes the files of `dir` whose names `is_ours` accepts and that no living process holds;
// `also_remove` names companion files (by suffix, e.g. "-journal") removed with each. Returns
// how many files were removed; a folder that cannot be read removes nothing.
int RemoveAbandonedTempFiles(const std::filesystem::path& dir,
                             const std::function<bool(std::string_view name)>& is_ours,
                             std::initializer_list<std::string_view> also_remove = {});

}  // namespace zbx
