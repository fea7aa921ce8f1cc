#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/settings/settings_error.h"

struct sqlite3;

namespace zbx {

// The database file of the settings store. A new one is made whole under a temporary name and
// only then given its real name, so no program ever opens a half-made store; an existing one
// is checked before use, and a damaged one is moved aside, never overwritten.

// The SettingsError for SQLite result `rc` of operation `what` on the store at `path`.
SettingsError StoreError(sqlite3* db, int rc, const std::filesystem::path& path,
                         std::string_view what);

// Creates the store at `path` with `schema_sql` unless a file of that name exists (another
// program may be creating it at the same moment). Throws SettingsError.
void CreateStoreFileIfMissing(const std::filesystem::path& path, std::string_view schema_sql);

// Why the store open in `db` is not a usable settings store (empty file, not a database,
// failed integrity check, no settings table of the expected columns), or nothing when it is.
// Throws SettingsError for failures that say nothing about the file (busy, unreadable).
std::optional<std::string> FindStoreDamage(sqlite3* db, const std::filesystem::path& path);

// Moves the store at `path`, with its -wal and -shm files, to a new name beside it
// ("settings.db.damaged-YYYYMMDD-HHMMSS", numbered when taken) and returns that name; an
// empty path when the file had gone already. Throws SettingsError when it cannot be moved.
std::filesystem::path SetDamagedStoreAside(const std::filesystem::path& path);

// Removes what a program killed while creating a store in `dir` left behind.
void RemoveAbandonedStoreCreations(const std::filesystem::path& dir, std::string_view file_name);

}  // namespace zbx
