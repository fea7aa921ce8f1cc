#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

// A parameter of an SQL statement run through the store.
using SqlValue = std::variant<int64_t, std::string>;

// The settings store as one SQLite database per user.
//
// Applications, sections and keys compare without regard to ASCII letter case, as the keys of
// the desktop the game was written for did ("levelnum" finds "LevelNum"); other characters
// compare exactly. A key keeps the spelling of its first write.
//
// Several programs may use one database at once (the game, the settings tool, a grade's set-up):
// write-ahead logging lets readers go on during a write; a writer waits for another at most
// kBusyWait and then fails with SettingsProblem::kBusy. A write outside a transaction is its own
// transaction; every commit is synced before it returns.
//
// Opening checks the file. A new store is created whole (see store_file.h); an existing file
// that is empty, not a database, damaged, or without the settings table is moved aside under a
// new name, a fresh store takes its place, and damaged_store_kept() tells where the old one is,
// so that the program can say so.
class SqliteSettingsStore final : public SettingsStore {
 public:
  // The database file inside a settings directory.
  static constexpr std::string_view kFileName = "settings.db";
  // How long any operation waits for another program's write before it gives up.
  static constexpr int kBusyWaitMs = 3000;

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

  // Runs one SQL statement with bound parameters (?1, ?2, ...) under the store's rules (bounded
  // waits, errors as SettingsError), calling `row` with the text of each result row's columns.
  // For tables of other records kept in the same database: create them with
  // "CREATE TABLE IF NOT EXISTS" and change them inside a SettingsTransaction of this store.
  void Execute(std::string_view sql, const std::vector<SqlValue>& params = {},
               const std::function<void(const std::vector<std::string>&)>& row = {});

  // Where a damaged store found at opening was moved, and why it was taken for damaged.
  struct KeptStore {
    std::filesystem::path path;
    std::string reason;
  };
  const std::optional<KeptStore>& damaged_store_kept() const { return damaged_store_kept_; }

  void set_trace(TraceSink* trace) { trace_ = trace; }
  const std::filesystem::path& database_path() const { return path_; }

 protected:
  void BeginTransaction(SettingsTransactionKind kind) override;
  void CommitTransaction() override;
  void RollbackTransaction() noexcept override;

 private:
  void Open();
  bool OpenChecked();
  void Close();
  void Exec(const char* sql);
  [[noreturn]] void Fail(int rc, std::string_view what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* read_ = nullptr;
  sqlite3_stmt* write_ = nullptr;
  TraceSink* trace_ = nullptr;
  std::optional<KeptStore> damaged_store_kept_;
  // Trace lines of the writes of the open write transaction, reported when it commits.
  std::optional<std::vector<std::string>> pending_trace_;
};

}  // namespace zbx
