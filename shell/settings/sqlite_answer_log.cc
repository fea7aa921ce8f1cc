#include "shell/settings/sqlite_answer_log.h"

#include <set>
#include <string>

namespace zbx {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS answer_log("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " grade INTEGER NOT NULL,"
    " player TEXT NOT NULL,"
    " level INTEGER NOT NULL,"
    " asked TEXT NOT NULL,"
    " shot TEXT NOT NULL,"
    " attempt INTEGER NOT NULL,"
    " result TEXT NOT NULL CHECK(result IN ('hit', 'miss')),"
    " time INTEGER NOT NULL)";
// Reading a grade, dropping its oldest and deleting a player all go by grade first.
constexpr const char* kIndex =
    "CREATE INDEX IF NOT EXISTS answer_log_by_grade ON answer_log(grade, player)";

constexpr const char* kInsertSql =
    "INSERT INTO answer_log(grade, player, level, asked, shot, attempt, result, time)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr const char* kReadSql =
    "SELECT grade, player, level, asked, shot, attempt, result, time FROM answer_log"
    " WHERE grade = ?1 ORDER BY id";
// The newest `kept` rows of the grade stay; the row just older than them and all before go.
constexpr const char* kDropOldestSql =
    "DELETE FROM answer_log WHERE grade = ?1 AND id <= (SELECT id FROM answer_log"
    " WHERE grade = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)";
constexpr const char* kDeletePlayerSql = "DELETE FROM answer_log WHERE grade = ?1 AND player = ?2";

// The stored columns come back as text; anything but a number reads as 0.
int64_t Number(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

SqliteAnswerLog::SqliteAnswerLog(SqliteSettingsStore& store, int64_t kept_per_grade)
    : store_(store), kept_per_grade_(kept_per_grade) {
  bool present = false;
  store_.Execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1",
                 {std::string(kTable)}, [&](const std::vector<std::string>&) { present = true; });
  // Creating takes the write lock; a store that has the table already is left alone.
  if (present) return;
  SettingsTransaction create(store_, SettingsTransactionKind::kWrite);
  store_.Execute(kSchema);
  store_.Execute(kIndex);
  create.Commit();
}

void SqliteAnswerLog::Append(std::span<const AnswerRecord> shots) {
  if (shots.empty()) return;
  SettingsTransaction append(store_, SettingsTransactionKind::kWrite);
  std::set<int> grades;
  for (const AnswerRecord& r : shots) {
    store_.Execute(kInsertSql, {int64_t{r.grade}, r.player, int64_t{r.level}, r.asked, r.shot,
                                int64_t{r.attempt}, std::string(r.hit ? "hit" : "miss"), r.time});
    grades.insert(r.grade);
  }
  for (int grade : grades) DropOldest(grade);
  append.Commit();
}

std::vector<AnswerRecord> SqliteAnswerLog::Read(int grade) {
  std::vector<AnswerRecord> shots;
  store_.Execute(kReadSql, {int64_t{grade}}, [&](const std::vector<std::string>& row) {
    shots.push_back({static_cast<int>(Number(row[0])), row[1], static_cast<int>(Number(row[2])),
                     row[3], row[4], static_cast<int>(Number(row[5])), row[6] == "hit",
                     Number(row[7])});
  });
  return shots;
}

void SqliteAnswerLog::DeletePlayer(int grade, std::string_view player) {
  SettingsTransaction remove(store_, SettingsTransactionKind::kWrite);
  store_.Execute(kDeletePlayerSql, {int64_t{grade}, std::string(player)});
  remove.Commit();
}

void SqliteAnswerLog::DropOldest(int grade) {
  store_.Execute(kDropOldestSql, {int64_t{grade}, kept_per_grade_});
}

}  // namespace zbx
