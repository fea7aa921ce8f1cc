/*
 * Keeps settings in one SQLite table, reached through two statements prepared at opening for Read
 * and Write, while Execute prepares any other SQL for a single run. Opening creates the file if
 * missing, checks it for damage and, if damaged, sets it aside and starts once more with a new
 * one. Failed SQLite calls that are checked end in Fail, which throws. During a write transaction
 * trace lines wait in pending_trace_, and they reach the sink only after COMMIT succeeds.
 */
#include "shell/settings/sqlite_settings_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "shell/settings/settings_trace.h"
#include "shell/settings/store_file.h"

namespace zbx {
namespace {

// NOCASE on the name columns makes lookups, the primary key and sorting ignore ASCII letter case,
// so HiSpeed and HISPEED are one row.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " application TEXT NOT NULL COLLATE NOCASE,"
    " section TEXT NOT NULL COLLATE NOCASE,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY(application, section, key))";

constexpr const char* kReadSql =
    "SELECT value FROM settings WHERE application = ?1 AND section = ?2 AND key = ?3";

// On a conflict only the value changes; the names keep the spelling of the first write.
constexpr const char* kWriteSql =
    "INSERT INTO settings(application, section, key, value) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(application, section, key) DO UPDATE SET value = excluded.value";

// An empty parameter switches its filter off: application ZBRX32 with an empty section lists every
// section of ZBRX32.
constexpr const char* kListSql =
    "SELECT application, section, key, value FROM settings"
    " WHERE (?1 = '' OR application = ?1) AND (?2 = '' OR section = ?2)"
    " ORDER BY application, section, key";

std::filesystem::path HomeDirectory() {
  // An empty HOME counts as unset and falls through to the password database.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  throw SettingsError(SettingsProblem::kCannotOpen, "~/.config/zubrix", "no home directory");
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call. A NULL here
// would match no row in a lookup and break NOT NULL in an insert.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  const char* data = text.empty() ? "" : text.data();
  sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // Taking the byte count keeps text with embedded zero bytes whole. It is asked for after the
  // text, so it measures the UTF-8 form, also for integer columns.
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

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

}  // namespace

std::filesystem::path SqliteSettingsStore::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative or empty value is ignored, so the store never depends on the current directory
  // through this variable.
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
    throw SettingsError(SettingsProblem::kCannotOpen, path_,
                        "cannot create " + directory.string() + ": " + ec.message());
  }
  RemoveAbandonedStoreCreations(directory, kFileName);
  try {
    Open();
  } catch (...) {
    Close();  // the destructor does not run for a constructor that throws
    throw;
  }
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::Open() {
  CreateStoreFileIfMissing(path_, kSchema);
  // False means damaged, and only that leads to a second try; other failures throw.
  if (OpenChecked()) return;
  // The damaged file is aside now; its place gets a new store.
  CreateStoreFileIfMissing(path_, kSchema);
  if (!OpenChecked()) {
    throw SettingsError(SettingsProblem::kDamaged, path_, "a new store was damaged at once");
  }
}

bool SqliteSettingsStore::OpenChecked() {
  // Never created here: a missing file is made whole by CreateStoreFileIfMissing first.
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) Fail(rc, "open");
  // Set before the damage check, so that whatever it reads through this connection waits for a
  // lock too.
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  if (const std::optional<std::string> damage = FindStoreDamage(db_, path_)) {
    // The connection must be closed before the file is moved, and db_ must be free for the next
    // attempt.
    Close();
    const std::filesystem::path aside = SetDamagedStoreAside(path_);
    if (!aside.empty()) damaged_store_kept_ = KeptStore{aside, *damage};
    return false;
  }
  // In WAL mode only FULL syncs the log on every commit, which makes each write durable.
  Exec("PRAGMA synchronous = FULL");
  // The handles go straight into the members, so if the second prepare fails, the constructor's
  // Close still finalizes the first.
  for (auto [sql, stmt] : {std::pair{kReadSql, &read_}, std::pair{kWriteSql, &write_}}) {
    const int prepared = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (prepared != SQLITE_OK) Fail(prepared, "prepare");
  }
  return true;
}

void SqliteSettingsStore::Close() {
  // Statements go before the connection, since sqlite3_close refuses while any is left. Null
  // handles are no-ops, so this also suits a half-finished opening or a second call.
  sqlite3_finalize(read_);
  sqlite3_finalize(write_);
  sqlite3_close(db_);
  read_ = write_ = nullptr;
  db_ = nullptr;
}

std::string SqliteSettingsStore::Read(std::string_view application, std::string_view section,
                                      std::string_view key, std::string_view default_value) {
  ResetOnExit reset(read_);
  BindText(read_, 1, application);
  BindText(read_, 2, section);
  BindText(read_, 3, key);
  const int rc = sqlite3_step(read_);
  // The primary key allows one row at most, so one step is enough. The text is copied out before
  // reset ends the statement.
  if (rc == SQLITE_ROW) return ColumnText(read_, 0);
  if (rc == SQLITE_DONE) return std::string(default_value);
  Fail(rc, "read");
}

void SqliteSettingsStore::Write(std::string_view application, std::string_view section,
                                std::string_view key, std::string_view value) {
  {
    // The inner block ends the statement before the trace sink is called.
    ResetOnExit reset(write_);
    BindText(write_, 1, application);
    BindText(write_, 2, section);
    BindText(write_, 3, key);
    BindText(write_, 4, value);
    const int rc = sqlite3_step(write_);
    if (rc != SQLITE_DONE) Fail(rc, "write");
  }
  if (trace_ == nullptr) return;
  std::string line = SettingTraceLine(section, key, value);
  if (pending_trace_) {
    pending_trace_->push_back(std::move(line));
  } else {
    trace_->TraceLine(line);
  }
}

std::vector<SettingEntry> SqliteSettingsStore::List(std::string_view application,
                                                    std::string_view section) {
  std::vector<SettingEntry> entries;
  Execute(kListSql, {std::string(application), std::string(section)},
          [&](const std::vector<std::string>& row) {
            entries.push_back({row[0], row[1], row[2], row[3]});
          });
  return entries;
}

// Runs one statement with params bound in order to ?1, ?2 and so on, and hands over each row as
// text. The vector given to row is reused, so a callback must copy what it keeps. Without a
// callback the rows are still stepped through, so the statement runs to its end.
void SqliteSettingsStore::Execute(std::string_view sql, const std::vector<SqlValue>& params,
                                  const std::function<void(const std::vector<std::string>&)>& row) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  // Owns the statement from here on, so it is finalized even when Fail or the callback throws.
  Statement stmt(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) Fail(rc, "prepare");
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<int64_t>(&params[i])) {
      sqlite3_bind_int64(raw, index, *number);
    } else {
      BindText(raw, index, std::get<std::string>(params[i]));
    }
  }
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (!row) continue;
    columns.clear();
    for (int c = 0; c < sqlite3_column_count(raw); ++c) columns.push_back(ColumnText(raw, c));
    row(columns);
  }
  if (rc != SQLITE_DONE) Fail(rc, "execute");
}

void SqliteSettingsStore::BeginTransaction(SettingsTransactionKind kind) {
  // IMMEDIATE takes the write lock at once, so the busy wait happens here and the reads that
  // follow already see what no other program can change any more.
  Exec(kind == SettingsTransactionKind::kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
  // Only after BEGIN succeeded: a failed one must not leave later writes queueing their trace
  // lines.
  if (kind == SettingsTransactionKind::kWrite) pending_trace_.emplace();
}

void SqliteSettingsStore::CommitTransaction() {
  // If this throws, the lines stay queued and the rollback that SettingsTransaction then makes
  // discards them.
  Exec("COMMIT");
  if (!pending_trace_) return;
  // Emptied before the sink runs, so a sink that throws leaves no queue behind to swallow later
  // lines.
  std::vector<std::string> lines = std::move(*pending_trace_);
  pending_trace_.reset();
  if (trace_ != nullptr)
    for (const std::string& line : lines) trace_->TraceLine(line);
}

void SqliteSettingsStore::RollbackTransaction() noexcept {
  pending_trace_.reset();
  // Fails harmlessly when a failed COMMIT already ended the transaction.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteSettingsStore::Exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(rc, sql);
}

void SqliteSettingsStore::Fail(int rc, std::string_view what) {
  throw StoreError(db_, rc, path_, what);
}

}  // namespace zbx
