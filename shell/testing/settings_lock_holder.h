#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace zbx::testing {

// Another program holding the settings store locked until this object goes: a write
// transaction (as a game or tool does while it changes something) or an exclusive lock, which
// keeps readers out too. Needs SQLite linked into the test.
class SettingsLockHolder {
 public:
  enum class Kind { kWrite, kExclusive };
  SettingsLockHolder(const std::filesystem::path& db, Kind kind) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ != 0) {
      ::close(ready[1]);
      char c;
      locked_ = ::read(ready[0], &c, 1) == 1;
      ::close(ready[0]);
      return;
    }
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    if (kind == Kind::kExclusive) {
      sqlite3_exec(handle, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    const char* lock = kind == Kind::kExclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    if (sqlite3_exec(handle, lock, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(handle, "INSERT OR REPLACE INTO settings VALUES('X', 'Y', 'Z', '1')", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
      _exit(1);
    }
    // An exclusive lock outlives its transaction.
    if (kind == Kind::kExclusive) sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    _exit(0);
  }
  ~SettingsLockHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  SettingsLockHolder(const SettingsLockHolder&) = delete;
  SettingsLockHolder& operator=(const SettingsLockHolder&) = delete;

  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

}  // namespace zbx::testing
