#include "game/core/shot_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/settings/settings_error.h"

namespace zbx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An answer log that records each batch it takes, or refuses them as a busy store does.
class FakeAnswerLog final : public AnswerLog {
 public:
  void Append(std::span<const AnswerRecord> shots) override {
    if (busy) throw SettingsError(SettingsProblem::kBusy, "settings.db", "busy");
    std::string batch;
    for (const AnswerRecord& r : shots) batch += (batch.empty() ? "" : " ") + r.asked;
    batches.push_back(batch);
  }
  std::vector<AnswerRecord> Read(int) override { return {}; }
  void DeletePlayer(int grade, std::string_view player) override {
    deleted.push_back(std::to_string(grade) + " " + std::string(player));
  }

  bool busy = false;
  std::vector<std::string> batches;
  std::vector<std::string> deleted;
};

AnswerRecord Shot(std::string asked, std::string player = "たろう", int grade = 2) {
  AnswerRecord r;
  r.grade = grade;
  r.player = std::move(player);
  r.asked = std::move(asked);
  return r;
}

TEST(ShotLogTest, ShotsWaitInMemoryAndGoInOneBatchPerWrite) {
  FakeAnswerLog log;
  ShotLog shots(log);
  shots.Keep(Shot("弟"));
  shots.Keep(Shot("兄"));
  EXPECT_THAT(log.batches, IsEmpty());
  EXPECT_TRUE(shots.Write());
  EXPECT_TRUE(shots.Write());  // nothing kept: nothing written
  EXPECT_THAT(log.batches, ElementsAre("弟 兄"));
  EXPECT_THAT(shots.kept(), IsEmpty());
}

TEST(ShotLogTest, ABusyStoreKeepsTheShotsForTheNextWriteAndTheEndOfTheRun) {
  FakeAnswerLog log;
  {
    ShotLog shots(log);
    shots.Keep(Shot("弟"));
    log.busy = true;
    EXPECT_FALSE(shots.Write());
    shots.Keep(Shot("兄"));
    EXPECT_FALSE(shots.Write());
    EXPECT_EQ(shots.kept().size(), 2u);
    log.busy = false;
    shots.Keep(Shot("父"));
    EXPECT_TRUE(shots.Write());
    shots.Keep(Shot("母"));  // a game the program ends in the middle of
  }
  EXPECT_THAT(log.batches, ElementsAre("弟 兄 父", "母"));
}

TEST(ShotLogTest, AStoreBusyForLongKeepsOnlyTheNewestShots) {
  FakeAnswerLog log;
  log.busy = true;
  ShotLog shots(log);
  for (size_t i = 0; i < ShotLog::kMaxKept + 5; ++i) shots.Keep(Shot(std::to_string(i)));
  ASSERT_EQ(shots.kept().size(), ShotLog::kMaxKept);
  EXPECT_EQ(shots.kept().front().asked, "5");
  log.busy = false;
}

TEST(ShotLogTest, ADeletedPlayersUnwrittenShotsGoToo) {
  FakeAnswerLog log;
  log.busy = true;
  ShotLog shots(log);
  shots.Keep(Shot("弟", "たろう", 2));
  shots.Keep(Shot("姉", "はなこ", 2));
  shots.Keep(Shot("花", "たろう", 3));
  shots.DeletePlayer(2, "たろう");
  EXPECT_THAT(log.deleted, ElementsAre("2 たろう"));
  log.busy = false;
  EXPECT_TRUE(shots.Write());
  EXPECT_THAT(log.batches, ElementsAre("姉 花"));
}

}  // namespace
}  // namespace zbx
