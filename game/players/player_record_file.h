#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/files/files.h"

namespace zbx {

// One player's best score per level of one grade: a text file <name>.DK<n> in the grade folder,
// one line per level (level 0 first), each the score in print form then CR LF (" 0 \r\n").

// AppDir/K<n>QXV/<name>.DK<n>, or nullopt when the name is empty or unfit for a file name
// (see IsSafePlayerName): such a name never reaches the file system.
std::optional<std::filesystem::path> PlayerRecordPath(std::string_view app_dir, int grade,
                                                      std::string_view name);

// The file's bytes for these scores, one line each.
std::string FormatPlayerRecord(std::span<const int16_t> scores);

// The first `count` numbers of a record file. Each number ends at a blank, a comma or a line
// end; scores the file does not hold read as 0, non-numbers as 0, and values beyond 16 bits
// are held at the nearest 16-bit value.
std::vector<int16_t> ParsePlayerRecord(std::string_view bytes, int count);

// Writes the file whole, replacing an old one atomically. Throws FileError.
// `hook` lets a test stop the rewrite between its steps.
void WritePlayerRecord(Files& files, const std::filesystem::path& path,
                       std::span<const int16_t> scores, const RewriteHook& hook = {});

// The first `count` scores of the file; a missing or unreadable file reads as all 0, so a lost
// file costs scores but never the game.
std::vector<int16_t> ReadPlayerRecord(const Files& files, const std::filesystem::path& path,
                                      int count);

}  // namespace zbx
