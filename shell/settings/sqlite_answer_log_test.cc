/*
 * Runs the answer log against a real settings database in a temporary directory. Shots go in
 * through Append and come back through Read, mostly compared as short text lines. The cases cover
 * order and separation by grade, the limit per grade, deleting a player, rollback with the
 * caller's transaction, and a store locked by another writer.
 */
#include "shell/settings/sqlite_answer_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "shell/testing/settings_lock_holder.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

AnswerRecord Shot(int grade, std::string player, std::string asked, std::string shot,
                  int attempt = 1, int64_t time = 1765900000) {
  AnswerRecord r;
  r.grade = grade;
  r.player = std::move(player);
  r.level = 2;
  // Compared before the moves below, which would leave both strings unspecified. An empty shot
  // never equals an asked kanji, so it counts as a miss.
  r.hit = asked == shot;
  r.asked = std::move(asked);
  r.shot = std::move(shot);
  r.attempt = attempt;
  r.time = time;
  return r;
}

// "たろう 弟/兄 #1 miss": enough of a record to compare lists of them.
std::vector<std::string> Lines(const std::vector<AnswerRecord>& shots) {
  std::vector<std::string> lines;
  for (const AnswerRecord& r : shots)
    lines.push_back(r.player + " " + r.asked + "/" + r.shot + " #" + std::to_string(r.attempt) +
                    (r.hit ? " hit" : " miss"));
  return lines;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SqliteAnswerLogTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture and so a new directory. The stores are locals of the test body,
  // so they close before this member is destroyed.
  testing::TempDir dir_;
};

TEST_F(SqliteAnswerLogTest, ShotsReadBackPerGradeInTheOrderMadeBesideUntouchedSettings) {
  SqliteSettingsStore store(dir_.path());
  store.Write("ZBRX32", "K2QXV", "Player0", "たろう");
  SqliteAnswerLog log(store);
  // A name that would end the statement if it were pasted into the SQL.
  const std::string odd = "x'); DROP TABLE settings; --";
  log.Append(std::vector<AnswerRecord>{Shot(2, "たろう", "弟", "兄"),
                                       Shot(2, "たろう", "弟", "", 2),
                                       Shot(3, "はなこ", "花", "花")});
  log.Append(std::vector<AnswerRecord>{Shot(2, odd, "弟", "弟", 3, 1765900099)});

  const std::vector<AnswerRecord> grade2 = log.Read(2);
  EXPECT_THAT(Lines(grade2),
              ElementsAre("たろう 弟/兄 #1 miss", "たろう 弟/ #2 miss", odd + " 弟/弟 #3 hit"));
  EXPECT_EQ(grade2[0].grade, 2);
  EXPECT_EQ(grade2[0].level, 2);
  EXPECT_EQ(grade2[2].time, 1765900099);
  EXPECT_THAT(Lines(log.Read(3)), ElementsAre("はなこ 花/花 #1 hit"));
  EXPECT_THAT(log.Read(4), IsEmpty());
  // List reads only the settings table, so the three shots must not show up beside the one
  // setting.
  EXPECT_EQ(store.List().size(), 1u);
  EXPECT_EQ(store.Read("ZBRX32", "K2QXV", "Player0", "-"), "たろう");

  // Another program (the report) opening the store finds the same log.
  SqliteSettingsStore other(dir_.path());
  EXPECT_EQ(SqliteAnswerLog(other).Read(2).size(), 3u);
}

TEST_F(SqliteAnswerLogTest, OldestShotsOfAGradeGoBeyondTheLimit) {
  SqliteSettingsStore store(dir_.path());
  // The fourth shot of a grade already pushes out its first.
  SqliteAnswerLog log(store, /*kept_per_grade=*/3);
  // This shot has the lowest id of all, so it would be the first to go if the limit counted across
  // grades.
  log.Append(std::vector<AnswerRecord>{Shot(3, "はなこ", "花", "花")});
  for (const char* kanji : {"一", "二", "三"})
    log.Append(std::vector<AnswerRecord>{Shot(2, "たろう", kanji, kanji)});
  // One batch beyond the limit on its own keeps its newest too.
  log.Append(
      std::vector<AnswerRecord>{Shot(2, "たろう", "四", "四"), Shot(2, "たろう", "五", "五")});
  // Ids run 1 for grade 3, then 2 to 6 for grade 2. After the last batch, skipping the three
  // newest (6, 5, 4) lands on id 3, so ids 2 and 3 go and 4 to 6 stay.
  EXPECT_THAT(Lines(log.Read(2)),
              ElementsAre("たろう 三/三 #1 hit", "たろう 四/四 #1 hit", "たろう 五/五 #1 hit"));
  EXPECT_THAT(Lines(log.Read(3)), ElementsAre("はなこ 花/花 #1 hit"));
}

TEST_F(SqliteAnswerLogTest, DeletingAPlayerForgetsOnlyTheirShotsInThatGrade) {
  SqliteSettingsStore store(dir_.path());
  SqliteAnswerLog log(store);
  // The same name appears in grades 2 and 3, so a delete that ignored the grade would empty grade
  // 3 as well.
  log.Append(std::vector<AnswerRecord>{Shot(2, "たろう", "弟", "兄"), Shot(2, "はなこ", "姉", "姉"),
                                       Shot(3, "たろう", "花", "花")});
  log.DeletePlayer(2, "たろう");
  EXPECT_THAT(Lines(log.Read(2)), ElementsAre("はなこ 姉/姉 #1 hit"));
  EXPECT_THAT(Lines(log.Read(3)), ElementsAre("たろう 花/花 #1 hit"));
}

TEST_F(SqliteAnswerLogTest, ChangesJoinTheCallersTransaction) {
  SqliteSettingsStore store(dir_.path());
  SqliteAnswerLog log(store);
  log.Append(std::vector<AnswerRecord>{Shot(2, "たろう", "弟", "兄")});
  {
    // A registry change that fails after deleting the player's log keeps the log.
    SettingsTransaction change(store, SettingsTransactionKind::kWrite);
    // The log's own commits below only lower the nesting depth. As change is never committed, its
    // destructor rolls back this write, the delete and the append together.
    store.Write("ZBRX32", "K2QXV", "Player0", "じろう");
    log.DeletePlayer(2, "たろう");
    log.Append(std::vector<AnswerRecord>{Shot(2, "じろう", "父", "父")});
  }
  EXPECT_THAT(Lines(log.Read(2)), ElementsAre("たろう 弟/兄 #1 miss"));
  EXPECT_EQ(store.Read("ZBRX32", "K2QXV", "Player0", "-"), "-");
}

TEST_F(SqliteAnswerLogTest, ABusyStoreRefusesTheWholeBatchAfterABoundedWait) {
  {
    // Creates the table and closes again before the lock is taken; otherwise the constructor below
    // would need the write lock itself and fail outside the try block.
    SqliteSettingsStore store(dir_.path());
    SqliteAnswerLog log(store);
  }
  testing::SettingsLockHolder holder(dir_.path() / "settings.db",
                                     testing::SettingsLockHolder::Kind::kWrite);
  ASSERT_TRUE(holder.locked());
  SqliteSettingsStore store(dir_.path());
  SqliteAnswerLog log(store);  // the table is there: no write, no wait
  const auto start = std::chrono::steady_clock::now();
  try {
    log.Append(
        std::vector<AnswerRecord>{Shot(2, "たろう", "弟", "兄"), Shot(2, "たろう", "弟", "弟")});
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(e.problem(), SettingsProblem::kBusy) << e.detail();
  }
  // Allows one full busy wait plus three seconds of slack.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(SqliteSettingsStore::kBusyWaitMs + 3000));
  // The append failed on taking the write lock, before its first insert, so neither shot is there.
  EXPECT_THAT(log.Read(2), IsEmpty());
}

}  // namespace
}  // namespace zbx
