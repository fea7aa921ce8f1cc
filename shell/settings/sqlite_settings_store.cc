#include "shell/settings/sqlite_settings_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "shell/settings/settings_trace.h"

namespace zbx {
namespace {

// How long a write waits for another program's write to finish before giving up.
constexpr int kBusyTimeoutMs = 10000;
constexpr int kBusyRetryMs = 10;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " application TEXT NOT NULL COLLATE NOCASE,"
    " section TEXT NOT NULL COLLATE NOCASE,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY(application, section, key))";

constexpr const char* kReadSql =
    "SELECT value FROM settings WHERE application = ?1 AND section = ?2 AND key = ?3";

constexpr const char* kWriteSql =
    "INSERT INTO settings(application, section, key, value) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(application, section, key) DO UPDATE SET value = excluded.value";

constexpr const char* kListSql =
    "SELECT application, section, key, value FROM settings"
    " WHERE (?1 = '' OR application = ?1) AND (?2 = '' OR section = ?2)"
    " ORDER BY application, section, key";

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  throw SettingsError("settings: no home directory");
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  const char* data = text.empty() ? "" : text.data();
  sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(stmt, column));
}

// Resets a cached statement however the step ended, so it never holds a read lock.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace

std::filesystem::path SqliteSettingsStore::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = HomeDirectory() / ".config";
  }
  return base / "zubrix";
}

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& directory, TraceSink* trace)
    : path_(directory / kFileName), trace_(trace) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    throw SettingsError("settings: cannot create " + directory.string() + ": " + ec.message());
  }
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) Fail("open");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // In WAL mode only FULL syncs the log on every commit, which makes each write durable.
  Execute("PRAGMA synchronous = FULL");
  // Another program may be creating the same new database: switching to WAL needs it alone for
  // a moment, and SQLite reports that as busy without waiting, so retry.
  ExecuteRetryingWhileBusy("PRAGMA journal_mode = WAL");
  // Taking the write lock first (IMMEDIATE) lets the busy timeout wait for another creator,
  // where a read upgraded to a write would fail at once.
  ExecuteRetryingWhileBusy("BEGIN IMMEDIATE");
  Execute(kSchema);
  Execute("COMMIT");
  if (sqlite3_prepare_v3(db_, kReadSql, -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, kWriteSql, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr) !=
          SQLITE_OK) {
    Fail("prepare");
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  sqlite3_finalize(read_);
  sqlite3_finalize(write_);
  sqlite3_close(db_);
}

std::string SqliteSettingsStore::Read(std::string_view application, std::string_view section,
                                      std::string_view key, std::string_view default_value) {
  ResetOnExit reset(read_);
  BindText(read_, 1, application);
  BindText(read_, 2, section);
  BindText(read_, 3, key);
  int rc = sqlite3_step(read_);
  if (rc == SQLITE_ROW) return ColumnText(read_, 0);
  if (rc == SQLITE_DONE) return std::string(default_value);
  Fail("read");
}

void SqliteSettingsStore::Write(std::string_view application, std::string_view section,
                                std::string_view key, std::string_view value) {
  {
    ResetOnExit reset(write_);
    BindText(write_, 1, application);
    BindText(write_, 2, section);
    BindText(write_, 3, key);
    BindText(write_, 4, value);
    if (sqlite3_step(write_) != SQLITE_DONE) Fail("write");
  }
  if (trace_ != nullptr) trace_->TraceLine(SettingTraceLine(section, key, value));
}

std::vector<SettingEntry> SqliteSettingsStore::List(std::string_view application,
                                                    std::string_view section) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, kListSql, -1, &stmt, nullptr) != SQLITE_OK) Fail("prepare");
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(stmt, sqlite3_finalize);
  BindText(stmt, 1, application);
  BindText(stmt, 2, section);
  std::vector<SettingEntry> entries;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    entries.push_back(
        {ColumnText(stmt, 0), ColumnText(stmt, 1), ColumnText(stmt, 2), ColumnText(stmt, 3)});
  }
  if (rc != SQLITE_DONE) Fail("list");
  return entries;
}

void SqliteSettingsStore::ExecuteRetryingWhileBusy(const char* sql) {
  for (int waited = 0;; waited += kBusyRetryMs) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return;
    if ((rc & 0xFF) != SQLITE_BUSY && (rc & 0xFF) != SQLITE_LOCKED) Fail(sql);
    if (waited >= kBusyTimeoutMs) Fail(sql);
    sqlite3_sleep(kBusyRetryMs);
  }
}

void SqliteSettingsStore::Execute(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void SqliteSettingsStore::Fail(std::string_view what) {
  std::string message = "settings: " + std::string(what) + " failed on " + path_.string();
  if (db_ != nullptr) message += std::string(": ") + sqlite3_errmsg(db_);
  if (db_ != nullptr && (read_ == nullptr || write_ == nullptr)) {
    // Failing in the constructor: the destructor will not run.
    sqlite3_finalize(read_);
    sqlite3_finalize(write_);
    sqlite3_close(db_);
    db_ = nullptr;
    read_ = write_ = nullptr;
  }
  throw SettingsError(message);
}

}  // namespace zbx
