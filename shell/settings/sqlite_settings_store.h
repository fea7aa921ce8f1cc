#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/trace_sink.h"
#include "shell/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zbx {

// One stored value, as listed by the settings tool.
struct SettingEntry {
  std::string application;
  std::string section;
  std::string key;
  std::string value;
};

// The settings store as one SQLite database per user.
//
// Applications, sections and keys compare without regard to ASCII letter case, as the keys of
// the desktop the game was written for did ("levelnum" finds "LevelNum"); other characters
// compare exactly. A key keeps the spelling of its first write.
//
// Several programs may use one database at once (the game, the settings tool, a grade's set-up):
// write-ahead logging lets readers go on during a write, writers wait for each other (busy
// timeout), and each write is its own transaction, synced before Write returns.
class SqliteSettingsStore final : public SettingsStore {
 public:
  // The database file inside a settings directory.
  static constexpr std::string_view kFileName = "settings.db";

  // $XDG_CONFIG_HOME/zubrix, or ~/.config/zubrix when that variable is unset or not absolute.
  static std::filesystem::path DefaultDirectory();

  // Opens (creating the directory and database when needed) the store in `directory`.
  // Throws SettingsError.
  explicit SqliteSettingsStore(const std::filesystem::path& directory, TraceSink* trace = nullptr);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::string Read(std::string_view application, std::string_view section, std::string_view key,
                   std::string_view default_value) override;
  void Write(std::string_view application, std::string_view section, std::string_view key,
             std::string_view value) override;

  // Every entry of `application` (all applications when empty) and `section` (all sections
  // when empty), ordered by application, section and key.
  std::vector<SettingEntry> List(std::string_view application = {}, std::string_view section = {});

  void set_trace(TraceSink* trace) { trace_ = trace; }
  const std::filesystem::path& database_path() const { return path_; }

 private:
  void Execute(const char* sql);
  void ExecuteRetryingWhileBusy(const char* sql);
  [[noreturn]] void Fail(std::string_view what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  TraceSink* trace_ = nullptr;
};

}  // namespace zbx
