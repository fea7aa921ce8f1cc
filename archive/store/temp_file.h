#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zbx {

// Directory paths this long or longer are refused as a place for temporary files.
inline constexpr size_t kMaxTempDirectoryLength = 260;

// The directory for temporary files: $TMPDIR when set and not empty, else /tmp; made absolute,
// ending in '/'. nullopt when it cannot be had or is too long.
std::optional<std::string> TemporaryDirectory();

// Writes data to a new temporary file named prefix + 1..4 hex digits + ".TMP" in the temporary
// directory and returns its full path. The file is created exclusively and owner-only, so an
// existing file or link is never followed or reused. On failure (nullopt) nothing is left
// behind: a file that was created but could not be written whole is deleted again.
std::optional<std::string> WriteTemporaryFile(std::string_view prefix,
                                              std::span<const uint8_t> data);

}  // namespace zbx
