/*
 * Runs SqliteSettingsStore against real database files in a temporary directory, covering values,
 * name matching, transactions, lock waits, repair at opening and the default directory. Committed
 * state is judged through a second store object or a reopened one, since the writing object also
 * sees its own uncommitted changes. Rivalry between programs is played out with forked children,
 * which report through their exit status, and with a lock holder that keeps the database locked
 * while the store is timed. Damaged files are made by hand before a store is opened on them.
 */
#include "shell/settings/sqlite_settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "shell/testing/recording_trace_sink.h"
#include "shell/testing/settings_lock_holder.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture for every test, so dir_ is constructed anew each time. It
// outlives the stores declared in a test body, which are destroyed when the body ends.
class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(SqliteSettingsStoreTest, AbsentKeyGivesDefaultAndWrittenValueReadsBack) {
  SqliteSettingsStore store(dir_.path());
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "2000");
  store.Write("ZBRX32", "K1QXV", "Speed", "1500");
  // The default passed here differs from both written values, so a read that fell back to it would
  // be noticed.
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "1500");
  store.Write("ZBRX32", "K1QXV", "Speed", "900");
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "2000"), "900");
  // An empty value is a value, not an absent key.
  store.Write("ZBRX32", "K1QXV", "Champ0", "");
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Champ0", "x"), "");
}

TEST_F(SqliteSettingsStoreTest, NamesIgnoreAsciiCaseOnly) {
  SqliteSettingsStore store(dir_.path());
  store.Write("ZBRX32", "K3QXV", "LevelNum", "18");
  store.Write("ZBRX32", "SYSTEM", "プレーヤ", "a");
  struct Case {
    const char* application;
    const char* section;
    const char* key;
    const char* expected;
  };
  // The default "-" stands for "not found". "LevelNum0" would show a match by prefix, and the last
  // case is the half-width spelling of the same katakana word, which must stay a different key
  // because only ASCII letters are folded.
  const Case cases[] = {
      {"ZBRX32", "K3QXV", "LevelNum", "18"}, {"zbrx32", "k3qxv", "levelnum", "18"},
      {"ZBRX32", "K3QXV", "LEVELNUM", "18"}, {"ZBRX32", "K3QXV", "LevelNum0", "-"},
      {"ZBRX32", "K4QXV", "LevelNum", "-"},  {"OTHER", "K3QXV", "LevelNum", "-"},
      {"ZBRX32", "system", "プレーヤ", "a"}, {"ZBRX32", "SYSTEM", "ﾌﾟﾚｰﾔ", "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store.Read(c.application, c.section, c.key, "-"), c.expected)
        << c.application << " " << c.section << " " << c.key;
  }
  // Writing under another spelling replaces the value and keeps the first spelling.
  store.Write("zbrx32", "k3qxv", "LEVELNUM", "4");
  // A single entry shows that the write as "LEVELNUM" updated the row of "LevelNum" instead of
  // adding one beside it.
  auto entries = store.List("ZBRX32", "K3QXV");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "LevelNum");
  EXPECT_EQ(entries[0].value, "4");
}

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopeningAndKeepTheirBytes) {
  // The quotes and the SQL text would break a statement built by pasting the value in. The newline
  // and backslash, which the trace escapes, must be stored unescaped.
  const std::string tricky = "あいう\"'; DROP TABLE settings; --\n\\";
  {
    SqliteSettingsStore store(dir_.path());
    store.Write("ZBRX32", "K1QXV", "Player0", tricky);
    store.Write("ZBRX32", "K1QXV", "Player1", "かきく");
  }
  // The first store was destroyed at the end of the block, so these values come from the file and
  // not from memory.
  SqliteSettingsStore reopened(dir_.path());
  EXPECT_EQ(reopened.Read("ZBRX32", "K1QXV", "Player0", "NoName"), tricky);
  EXPECT_EQ(reopened.Read("ZBRX32", "K1QXV", "Player1", "NoName"), "かきく");
}

TEST_F(SqliteSettingsStoreTest, ListFiltersByApplicationAndSection) {
  SqliteSettingsStore store(dir_.path());
  store.Write("ZBRX32", "SYSTEM", "LastUse", "3");
  store.Write("ZBRX32", "K3QXV", "Speed", "2000");
  store.Write("ZBRX32", "K3QXV", "HiSpeed", "600");
  store.Write("OTHER", "K3QXV", "Speed", "1");
  auto keys = [](const std::vector<SettingEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.application + "/" + e.section + "/" + e.key);
    return out;
  };
  // HiSpeed was written after Speed but comes first, so the order is that of the names and not of
  // the writes.
  EXPECT_THAT(keys(store.List("ZBRX32", "K3QXV")),
              ElementsAre("ZBRX32/K3QXV/HiSpeed", "ZBRX32/K3QXV/Speed"));
  // The filter ignores case like Read does. Sections sort before keys: K3QXV with both its keys
  // precedes SYSTEM.
  EXPECT_THAT(keys(store.List("zbrx32")),
              ElementsAre("ZBRX32/K3QXV/HiSpeed", "ZBRX32/K3QXV/Speed", "ZBRX32/SYSTEM/LastUse"));
  EXPECT_EQ(store.List().size(), 4u);
}

TEST_F(SqliteSettingsStoreTest, TransactionsKeepAllTheirWritesOrNone) {
  testing::RecordingTraceSink trace;
  SqliteSettingsStore store(dir_.path(), &trace);
  // This second store gets no trace sink, so the line counts below come from `store` alone.
  SqliteSettingsStore other(dir_.path());
  {
    SettingsTransaction t(store, SettingsTransactionKind::kWrite);
    store.Write("ZBRX32", "K1QXV", "HiScore0", "50");
    store.Write("ZBRX32", "K1QXV", "Champ0", "あい");
    EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "HiScore0", "-"), "50") << "its own writes";
    EXPECT_EQ(other.Read("ZBRX32", "K1QXV", "HiScore0", "-"), "-") << "nobody else's yet";
    EXPECT_TRUE(trace.lines().empty()) << "reported when they count";
    t.Commit();
  }
  EXPECT_EQ(other.Read("ZBRX32", "K1QXV", "Champ0", "-"), "あい");
  // Two writes were held back during the transaction, and the commit reports both.
  EXPECT_EQ(trace.lines().size(), 2u);
  {
    SettingsTransaction t(store, SettingsTransactionKind::kWrite);
    store.Write("ZBRX32", "K1QXV", "HiScore0", "90");
    {
      // A nested transaction joins the outer one: its Commit makes nothing permanent by itself.
      // When t then ends without Commit, the 90 and the "かき" are both undone.
      SettingsTransaction inner(store, SettingsTransactionKind::kWrite);
      store.Write("ZBRX32", "K1QXV", "Champ0", "かき");
      inner.Commit();
    }
    // Not committed: both writes go.
  }
  EXPECT_EQ(other.Read("ZBRX32", "K1QXV", "HiScore0", "-"), "50");
  EXPECT_EQ(other.Read("ZBRX32", "K1QXV", "Champ0", "-"), "あい");
  // The count is still 2, because the lines of writes that were rolled back are dropped and not
  // reported later.
  EXPECT_EQ(trace.lines().size(), 2u);
  {
    SettingsTransaction read(store, SettingsTransactionKind::kRead);
    // A write transaction cannot be nested in a read transaction. The refusal is a
    // std::logic_error, as for a mistake in the calling code, and not a SettingsError.
    EXPECT_THROW(SettingsTransaction(store, SettingsTransactionKind::kWrite), std::logic_error);
  }
  {
    SettingsTransaction t(store, SettingsTransactionKind::kWrite);
    {
      // The inner transaction ends without Commit, which spoils the outer one: t.Commit() must
      // throw, and the 70 must not reach the file.
      SettingsTransaction inner(store, SettingsTransactionKind::kWrite);
      store.Write("ZBRX32", "K1QXV", "HiScore0", "70");
    }
    EXPECT_THROW(t.Commit(), std::logic_error) << "half of a change is never kept";
  }
  EXPECT_EQ(other.Read("ZBRX32", "K1QXV", "HiScore0", "-"), "50");
}

TEST_F(SqliteSettingsStoreTest, EachWriteIsReportedAsOneLine) {
  testing::RecordingTraceSink trace;
  SqliteSettingsStore store(dir_.path(), &trace);
  store.Write("ZBRX32", "K1QXV", "Player0", "あい");
  // ElementsAre below allows exactly two lines, so this read must not leave one.
  store.Read("ZBRX32", "K1QXV", "Player0", "");
  store.Write("ZBRX32", "K1QXV", "Champ0", "a\"b\\c\nd");
  // A quote, a backslash and a newline inside a value are written as two characters each, which
  // keeps every write on one line of the trace.
  EXPECT_THAT(trace.lines(), ElementsAre("setting K1QXV Player0 \"あい\"",
                                         "setting K1QXV Champ0 \"a\\\"b\\\\c\\nd\""));
}

TEST_F(SqliteSettingsStoreTest, TwoProgramsWritingAtOnceLoseNothing) {
  // Child 0 writes section K1QXV and child 1 writes K2QXV, so every HiScore value must survive.
  // Both also keep rewriting the same LastUse row, which makes them compete for one entry.
  constexpr int kWrites = 60;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      int status = 0;
      try {
        // Each child opens its own store after the fork, because an SQLite connection must not be
        // carried from one process into another.
        SqliteSettingsStore store(dir_.path());
        for (int i = 0; i < kWrites; ++i) {
          std::string n = std::to_string(i);
          store.Write("ZBRX32", "K" + std::to_string(p + 1) + "QXV", "HiScore" + n, n);
          store.Write("ZBRX32", "SYSTEM", "LastUse", std::to_string(p + 1));
        }
      } catch (...) {
        status = 1;
      }
      // _exit ends the child without unwinding the stack or running exit handlers. Otherwise the
      // child would go on into the remaining tests and destroy the fixture whose directory its
      // parent still uses. Exceptions are turned into a status for the same reason.
      _exit(status);
    }
  }
  // The parent opens the new database while the children do, and keeps reading meanwhile, as
  // the game does while a tool writes.
  SqliteSettingsStore parent(dir_.path());
  for (int i = 0; i < kWrites; ++i) parent.Read("ZBRX32", "K1QXV", "HiScore0", "");
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only when WIFEXITED holds, hence the order of the two tests.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < 2; ++p) {
    for (int i = 0; i < kWrites; ++i) {
      std::string n = std::to_string(i);
      EXPECT_EQ(parent.Read("ZBRX32", "K" + std::to_string(p + 1) + "QXV", "HiScore" + n, "-"), n);
    }
  }
  // Which child writes last is left to the scheduler, so either number is right.
  EXPECT_THAT(parent.Read("ZBRX32", "SYSTEM", "LastUse", "-"), ::testing::AnyOf("1", "2"));
}

// Runs `f`, expecting a busy store: a Japanese message naming the file after a bounded wait.
template <class F>
void ExpectBusy(const std::filesystem::path& db, F&& f, const char* what) {
  const auto start = std::chrono::steady_clock::now();
  try {
    f();
    ADD_FAILURE() << what << ": no error";
  } catch (const SettingsError& e) {
    // On a mismatch the detail is printed, since it carries SQLite's own text for the failure.
    EXPECT_EQ(e.problem(), SettingsProblem::kBusy) << what << ": " << e.detail();
    const std::string message = e.what();
    EXPECT_NE(message.find(db.string()), std::string::npos) << message;
    EXPECT_NE(message.find("ほかのプログラム"), std::string::npos) << message;
    // "locked" belongs to SQLite's English error text, which must stay out of the message meant
    // for the user.
    EXPECT_EQ(message.find("locked"), std::string::npos) << message;
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
  // With kBusyWaitMs at 3000 the wait must be at least 2900 ms, which proves that the call did not
  // give up at once, and below 6000 ms, which leaves room for a slow machine.
  EXPECT_GE(waited, SqliteSettingsStore::kBusyWaitMs - 100) << what;
  EXPECT_LT(waited, SqliteSettingsStore::kBusyWaitMs + 3000) << what;
}

TEST_F(SqliteSettingsStoreTest, AHeldWriteLockDelaysWritersABoundedTimeAndNoReader) {
  { SqliteSettingsStore(dir_.path()).Write("ZBRX32", "K1QXV", "Speed", "900"); }
  // The temporary store above is already closed, so the database exists and holds 900 before the
  // lock is taken.
  testing::SettingsLockHolder holder(dir_.path() / "settings.db",
                                     testing::SettingsLockHolder::Kind::kWrite);
  ASSERT_TRUE(holder.locked());
  const auto start = std::chrono::steady_clock::now();
  SqliteSettingsStore store(dir_.path());
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "-"), "900");
  {
    SettingsTransaction snapshot(store, SettingsTransactionKind::kRead);
    EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "-"), "900");
  }
  // One second is well below the 3000 ms busy wait, so a single wait for the lock in opening,
  // reading or the read transaction would exceed it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
      << "opening and reading never wait for a writer";
  const auto db = store.database_path();
  ExpectBusy(
      db, [&] { store.Write("ZBRX32", "K1QXV", "Speed", "1000"); }, "write");
  // No write happens inside this transaction. The error must come from its constructor, so the
  // write lock is asked for at the start and not at the first write.
  ExpectBusy(
      db, [&] { SettingsTransaction t(store, SettingsTransactionKind::kWrite); },
      "write transaction");
  // The failed attempts must leave the old value in place and the store still usable.
  EXPECT_EQ(store.Read("ZBRX32", "K1QXV", "Speed", "-"), "900");
}

TEST_F(SqliteSettingsStoreTest, AnExclusiveLockDelaysReadersABoundedTime) {
  { SqliteSettingsStore(dir_.path()).Write("ZBRX32", "K1QXV", "Speed", "900"); }
  testing::SettingsLockHolder holder(dir_.path() / "settings.db",
                                     testing::SettingsLockHolder::Kind::kExclusive);
  ASSERT_TRUE(holder.locked());
  const auto db = dir_.path() / "settings.db";
  // Opening has to read the file to check it, so an exclusive lock holds it up too. The outcome
  // must be a busy error: a locked file must not be taken for a damaged one and moved aside.
  ExpectBusy(
      db, [&] { SqliteSettingsStore store(dir_.path()); }, "open");
}

TEST_F(SqliteSettingsStoreTest, DamagedOrEmptyFilesAreKeptAsideAndReported) {
  const std::filesystem::path db = dir_.path() / "settings.db";
  // This is a sound SQLite file that passes the integrity check, so only the search for the
  // settings table can reject it.
  auto make_other_database = [&] {
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_exec(handle, "CREATE TABLE other(a)", 0, 0, 0);
    sqlite3_close(handle);
  };
  auto make_truncated_store = [&] {
    {
      SqliteSettingsStore store(dir_.path());
      SettingsTransaction t(store, SettingsTransactionKind::kWrite);
      // One transaction spares 2000 synced commits. The rows hold at least 200,000 bytes of
      // values, and closing the last connection folds the log into the database file, so cutting
      // that file in half loses real data.
      for (int i = 0; i < 2000; ++i)
        store.Write("ZBRX32", "K1QXV", "Key" + std::to_string(i), std::string(100, 'x'));
      t.Commit();
    }
    std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
  };
  auto make_scribbled_store = [&] {
    {
      SqliteSettingsStore store(dir_.path());
      for (int i = 0; i < 50; ++i) store.Write("ZBRX32", "K1QXV", "Key" + std::to_string(i), "v");
    }
    // Opening with both in and out keeps the existing content. The 300 bytes from offset 4104 lie
    // beyond SQLite's 100-byte file header, so the file still looks like a database and the damage
    // is found only by checking its content.
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 + 8);
    f << std::string(300, '\x5A');
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"empty file", [&] { std::ofstream(db, std::ios::binary); }, "empty"},
      {"not a database", [&] { std::ofstream(db, std::ios::binary) << std::string(8192, 'z'); },
       ""},
      {"another program's database", make_other_database, "no settings table"},
      {"cut in half", make_truncated_store, ""},
      {"scribbled over", make_scribbled_store, ""},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty directory, so no kept file or log of the case before can
    // influence it.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    c.make();
    // Taken before the store is opened, so that the comparison below shows the kept file was not
    // altered.
    const auto size = std::filesystem::file_size(db);
    SqliteSettingsStore store(dir_.path());
    ASSERT_TRUE(store.damaged_store_kept()) << c.what;
    const auto& kept = *store.damaged_store_kept();
    EXPECT_NE(kept.reason.find(c.reason), std::string::npos) << c.what << ": " << kept.reason;
    EXPECT_EQ(kept.path.parent_path(), dir_.path());
    // rfind with position 0 tests for a prefix; the rest of the name is a time and differs from
    // run to run.
    EXPECT_EQ(kept.path.filename().string().rfind("settings.db.damaged-", 0), 0u) << kept.path;
    EXPECT_EQ(std::filesystem::file_size(kept.path), size) << c.what << ": kept as it was";
    store.Write("ZBRX32", "SYSTEM", "LastUse", "3");
    EXPECT_EQ(SqliteSettingsStore(dir_.path()).Read("ZBRX32", "SYSTEM", "LastUse", "-"), "3");
    // The replacement must itself pass the check at the next opening, or each start would set
    // another store aside.
    EXPECT_FALSE(SqliteSettingsStore(dir_.path()).damaged_store_kept()) << c.what;
  }
}

TEST_F(SqliteSettingsStoreTest, ManyProgramsCreatingTheStoreAtOnceMakeOneWholeStore) {
  constexpr int kPrograms = 6;
  // The outcome depends on timing, so the race is run several times from an empty directory.
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int status = 0;
        try {
          SqliteSettingsStore store(dir_.path());
          // Status 2 tells a child that took another's store for damaged apart from one that
          // failed with an exception, which gives 1.
          if (store.damaged_store_kept()) status = 2;
          store.Write("ZBRX32", "SYSTEM", "P" + std::to_string(p), "1");
        } catch (...) {
          status = 1;
        }
        _exit(status);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    }
    SqliteSettingsStore store(dir_.path());
    // Each child wrote a key of its own, P0 to P5. Fewer than six entries would mean that one
    // child's new store had replaced another's.
    EXPECT_EQ(store.List().size(), static_cast<size_t>(kPrograms));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // Temporary files of a creation start with a dot, as in ".settings.db.new-", so one left
      // behind fails this prefix test.
      EXPECT_EQ(name.rfind("settings.db", 0), 0u) << name << " left behind";
      ++files;
    }
    EXPECT_LE(files, 3) << "the store, its log and its shared memory";
  }
}

TEST_F(SqliteSettingsStoreTest, WhatAKilledCreationLeftIsRemoved) {
  // The six characters after ".new-" have the length of a real creation suffix; the clean-up does
  // not match names of another length.
  std::ofstream(dir_.path() / ".settings.db.new-a1B2c3") << "half";
  std::ofstream(dir_.path() / ".settings.db.new-a1B2c3-journal") << "half";
  std::ofstream(dir_.path() / "notes.txt") << "mine";
  SqliteSettingsStore store(dir_.path());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / ".settings.db.new-a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / ".settings.db.new-a1B2c3-journal"));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "notes.txt"));
  EXPECT_FALSE(store.damaged_store_kept());
}

TEST_F(SqliteSettingsStoreTest, OtherTablesUseTheSameTransactions) {
  SqliteSettingsStore store(dir_.path());
  store.Execute("CREATE TABLE IF NOT EXISTS answers(grade INTEGER, kanji TEXT)");
  {
    SettingsTransaction t(store, SettingsTransactionKind::kWrite);
    // The row in the other table and the setting share one transaction, so they are committed
    // together.
    store.Execute("INSERT INTO answers VALUES(?1, ?2)", {int64_t{3}, std::string("山")});
    store.Write("ZBRX32", "K3QXV", "HiScore0", "10");
    t.Commit();
  }
  {
    SettingsTransaction t(store, SettingsTransactionKind::kWrite);
    store.Execute("INSERT INTO answers VALUES(?1, ?2)", {int64_t{3}, std::string("川")});
  }
  std::vector<std::string> rows;
  // Columns arrive as text, so the integer 3 and "山" join to "3山". The "川" row is missing because
  // its transaction ended without Commit.
  store.Execute("SELECT grade, kanji FROM answers WHERE grade = ?1", {int64_t{3}},
                [&](const std::vector<std::string>& row) { rows.push_back(row[0] + row[1]); });
  EXPECT_THAT(rows, ElementsAre("3山"));
  EXPECT_FALSE(SqliteSettingsStore(dir_.path()).damaged_store_kept()) << "extra tables are fine";
  EXPECT_THROW(store.Execute("SELECT * FROM nowhere"), SettingsError);
}

TEST_F(SqliteSettingsStoreTest, DefaultDirectoryFollowsXdgConfigHome) {
  const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers getenv returned. The pointers
  // themselves serve later only to tell whether a variable was set.
  std::string xdg = saved_xdg ? saved_xdg : "", home = saved_home ? saved_home : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  setenv("HOME", "/home/pupil", 1);
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/cfg/zubrix");
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/home/pupil/.config/zubrix");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SqliteSettingsStore::DefaultDirectory(), "/home/pupil/.config/zubrix");
  saved_xdg ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  saved_home ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST_F(SqliteSettingsStoreTest, UnusableDirectoryIsAnError) {
  // A regular file in place of the parent directory makes creation fail for every user, including
  // root, whom missing permissions would not stop.
  std::filesystem::path blocker = dir_.path() / "file";
  { std::ofstream(blocker) << "x"; }
  EXPECT_THROW(SqliteSettingsStore store(blocker / "zubrix"), SettingsError);
}

}  // namespace
}  // namespace zbx
