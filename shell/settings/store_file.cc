/*
 * Creates, checks and sets aside the SQLite file behind the settings store. A missing store is
 * built completely under a temporary name in the same directory and then renamed without
 * replacing, so when several programs create it at once one wins and the others delete their
 * copies. An open store is examined by FindStoreDamage, which returns damage as text but throws
 * for failures such as a busy database; a damaged file is renamed together with its log. SQLite
 * results and errno values alike become a SettingsProblem inside a SettingsError.
 */
#include "shell/settings/store_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "shell/files/owned_temp_file.h"
#include "shell/files/rename_no_replace.h"

namespace zbx {
namespace {

// Used both to name a creation's temporary file and to recognise abandoned ones, so the two cannot
// drift apart.
constexpr std::string_view kCreationMark = ".new-";
constexpr size_t kCreationSuffixLength = 6;  // the Xs of the mkstemp pattern
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

SettingsProblem ProblemOf(int rc) {
  // The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xFF is 5, SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SettingsProblem::kBusy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SettingsProblem::kDamaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SettingsProblem::kReadOnly;
    case SQLITE_FULL:
      return SettingsProblem::kDiskFull;
    case SQLITE_CANTOPEN:
      return SettingsProblem::kCannotOpen;
    default:
      return SettingsProblem::kFailed;
  }
}

SettingsProblem ProblemOfErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return SettingsProblem::kReadOnly;
    case ENOSPC:
    case EDQUOT:
      return SettingsProblem::kDiskFull;
    default:
      return SettingsProblem::kCannotOpen;
  }
}

SettingsError ErrnoError(const std::filesystem::path& path, const std::string& what) {
  // Saved first, because building the message may change errno.
  const int error = errno;
  return SettingsError(ProblemOfErrno(error), path, what + ": " + std::strerror(error));
}

// The first column of every row `sql` gives; the SQLite result in *rc.
std::vector<std::string> FirstColumn(sqlite3* db, const char* sql, int* rc) {
  std::vector<std::string> rows;
  sqlite3_stmt* stmt = nullptr;
  *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  // A failed prepare leaves stmt null, so there is nothing to finalize.
  if (*rc != SQLITE_OK) return rows;
  while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    rows.emplace_back(text == nullptr ? "" : text);
  }
  // SQLITE_DONE is the normal end of the rows and is turned into SQLITE_OK, so callers need only
  // one test. After an error the rows read so far are still returned.
  if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
  sqlite3_finalize(stmt);
  return rows;
}

bool IsDamage(int rc) { return ProblemOf(rc) == SettingsProblem::kDamaged; }

// A rename survives a power failure only once its directory is synced. This is best effort: the
// rename has already happened, so a failure here is not reported.
void SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TimeStamp() {
  const time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The temporary database of a creation, removed unless it became the store.
class CreationFile {
 public:
  explicit CreationFile(const std::filesystem::path& path)
      : name_((path.parent_path() /
               ("." + path.filename().string() + std::string(kCreationMark) + "XXXXXX"))
                  .string()) {
    fd_ = CreateOwnedTempFile(name_);
    if (fd_ < 0) throw ErrnoError(path, "create " + name_);
  }
  ~CreationFile() {
    // db_ is still set here only when Build threw partway. It is closed before the files are
    // unlinked.
    if (db_ != nullptr) sqlite3_close(db_);
    if (!published_) {
      ::unlink(name_.c_str());
      for (const char* suffix : kCompanions) ::unlink((name_ + suffix).c_str());
    }
    // Closed last: closing any descriptor of a file drops SQLite's locks on it.
    ::close(fd_);
  }
  CreationFile(const CreationFile&) = delete;
  CreationFile& operator=(const CreationFile&) = delete;

  void Build(const std::filesystem::path& path, std::string_view schema_sql) {
    // SQLITE_OPEN_CREATE is left out because the constructor has already made the file.
    int rc = sqlite3_open_v2(name_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) throw StoreError(db_, rc, path, "create");
    const std::string schema(schema_sql);
    // The schema is applied in one transaction. The switch to WAL follows the COMMIT because
    // SQLite cannot enter that mode inside a transaction; the mode is recorded in the file, so
    // later connections find it set.
    for (const char* sql : {"PRAGMA synchronous = FULL", "BEGIN", schema.c_str(), "COMMIT",
                            "PRAGMA journal_mode = WAL"}) {
      rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) throw StoreError(db_, rc, path, "create");
    }
    rc = sqlite3_close(db_);
    // Cleared before the result is tested, so the destructor does not close the handle again.
    db_ = nullptr;
    if (rc != SQLITE_OK) throw StoreError(nullptr, rc, path, "create");
  }

  // Gives the new store its name unless another program was quicker.
  void Publish(const std::filesystem::path& path) {
    // EEXIST means another program published its store first, which is no error: published_ stays
    // false and the destructor deletes this copy.
    if (RenameNoReplace(name_, path) == 0) {
      published_ = true;
      SyncFolder(path.parent_path());
    } else if (errno != EEXIST) {
      throw ErrnoError(path, "create");
    }
  }

 private:
  std::string name_;
  int fd_ = -1;
  sqlite3* db_ = nullptr;
  bool published_ = false;
};

}  // namespace

SettingsError StoreError(sqlite3* db, int rc, const std::filesystem::path& path,
                         std::string_view what) {
  std::string detail = std::string(what) + " failed on " + path.string() + ": ";
  // Without a connection only the general text for rc is available. The text is copied into
  // detail, so the error stays valid after db is closed.
  detail += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return SettingsError(ProblemOf(rc), path, detail);
}

void CreateStoreFileIfMissing(const std::filesystem::path& path, std::string_view schema_sql) {
  struct stat st;
  // lstat also counts a dangling symbolic link as existing. This is only a shortcut; the rename in
  // Publish settles a race between creators.
  if (::lstat(path.c_str(), &st) == 0) return;
  CreationFile creation(path);
  creation.Build(path, schema_sql);
  creation.Publish(path);
}

std::optional<std::string> FindStoreDamage(sqlite3* db, const std::filesystem::path& path) {
  struct stat st;
  // SQLite takes a file of zero length for a new, empty database, which would pass the integrity
  // check, so the size is tested first.
  if (::stat(path.c_str(), &st) == 0 && st.st_size == 0) return "the file is empty";
  int rc = SQLITE_OK;
  const std::vector<std::string> check = FirstColumn(db, "PRAGMA integrity_check", &rc);
  if (IsDamage(rc)) return std::string(sqlite3_errmsg(db));
  if (rc != SQLITE_OK) throw StoreError(db, rc, path, "check");
  // A sound database answers with the single row "ok"; otherwise the rows describe problems, and
  // the first is reported.
  if (check.empty() || check.front() != "ok") {
    return "integrity check: " + (check.empty() ? std::string("no answer") : check.front());
  }
  // An absent table gives no rows here rather than an error. Ordering by cid makes the comparison
  // below depend on the order of the columns too.
  const std::vector<std::string> columns =
      FirstColumn(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", &rc);
  if (IsDamage(rc)) return std::string(sqlite3_errmsg(db));
  if (rc != SQLITE_OK) throw StoreError(db, rc, path, "check");
  if (columns.empty()) return "no settings table";
  if (columns != std::vector<std::string>{"application", "section", "key", "value"}) {
    return "the settings table has other columns";
  }
  return std::nullopt;
}

std::filesystem::path SetDamagedStoreAside(const std::filesystem::path& path) {
  const std::string base = path.string() + ".damaged-" + TimeStamp();
  std::string aside;
  for (int n = 1;; ++n) {
    // The time has a resolution of one second, so names can collide: the second try ends in "-2",
    // the third in "-3".
    const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    // The log first: a new store must never find the damaged one's log under its name.
    const std::string wal = path.string() + "-wal";
    if (RenameNoReplace(wal, candidate + "-wal") != 0 && errno == EEXIST) continue;
    ::unlink((path.string() + "-shm").c_str());
    if (RenameNoReplace(path, candidate) == 0) {
      aside = candidate;
      break;
    }
    // Another program has moved the file already, so there is nothing left to set aside.
    if (errno == ENOENT) return {};
    if (errno != EEXIST || n >= 1000) throw ErrnoError(path, "move aside");
  }
  SyncFolder(path.parent_path());
  return aside;
}

void RemoveAbandonedStoreCreations(const std::filesystem::path& dir, std::string_view file_name) {
  const std::string prefix = "." + std::string(file_name) + std::string(kCreationMark);
  RemoveAbandonedTempFiles(dir,
                           [&](std::string_view name) {
                             // For "settings.db" the prefix has 17 characters, so only names of 23
                             // match. The "-journal" file of a creation is longer and is covered
                             // by the suffix list instead.
                             return name.size() == prefix.size() + kCreationSuffixLength &&
                                    name.starts_with(prefix);
                           },
                           {"-journal", "-wal", "-shm"});
}

}  // namespace zbx
