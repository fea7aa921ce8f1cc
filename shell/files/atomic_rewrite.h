#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace zbx {

// The points between the steps of a rewrite, where a test can play a failure or a crash.
enum class RewriteStep {
  kTempCreated,  // the temporary file exists, nothing written
  kHalfWritten,  // half of the bytes are in the temporary file
  kSynced,       // all bytes written and flushed to disk
  kRenamed,      // the new file has replaced the old one
};
using RewriteHook = std::function<void(RewriteStep)>;

// Replaces the file at `path` by `bytes` so that readers and crashes see either the old file
// whole or the new file whole: the bytes go to a temporary file created exclusively with
// owner-only permissions in the same folder, are flushed to disk and renamed over `path`. The
// new file then gets the old file's permissions (a new file those of a normal create).
// Throws FileError; on failure the old file is untouched and the temporary file removed.
void RewriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const RewriteHook& hook = {});

// Whether a file name is that of a rewrite's temporary file (".NAME.tmp-XXXXXX").
bool IsRewriteTempName(std::string_view name);

// Removes the temporary files of rewrites in `dir` that a killed program left behind (never
// one a running rewrite still holds); returns how many.
int RemoveAbandonedRewriteTemps(const std::filesystem::path& dir);

}  // namespace zbx
