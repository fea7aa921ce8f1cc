#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/shot_log.h"
#include "game/players/registry_changes.h"
#include "shell/settings/sqlite_answer_log.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

// A full grade-2 class of ten, with a shot of たろう's in the answer log.
class ReplacePlayerTest : public ::testing::Test {
 protected:
  ReplacePlayerTest() : store_(dir_.path()), log_(store_), shots_(log_) {
    store_.Write("ZBRX32", "K2QXV", "RecPlayerNum", "10");
    for (int i = 0; i < 10; ++i)
      store_.Write("ZBRX32", "K2QXV", "Player" + std::to_string(i),
                   i == 3 ? "たろう" : "p" + std::to_string(i));
    AnswerRecord shot;
    shot.grade = 2;
    shot.player = "たろう";
    shot.asked = "弟";
    shot.shot = "兄";
    log_.Append(std::vector<AnswerRecord>{shot});
  }

  ReplacementResult Replace(const std::function<void()>& also) {
    return ReplacePlayer(store_, "K2QXV", 3, "たろう", "じろう", also);
  }

  testing::TempDir dir_;
  SqliteSettingsStore store_;
  SqliteAnswerLog log_;
  ShotLog shots_;
};

TEST_F(ReplacePlayerTest, TheDeletedPlayersLogGoesWithTheSlot) {
  EXPECT_EQ(Replace([&] { shots_.DeletePlayer(2, "たろう"); }).outcome, Replacement::kReplaced);
  EXPECT_EQ(store_.Read("ZBRX32", "K2QXV", "Player3", "-"), "じろう");
  EXPECT_TRUE(log_.Read(2).empty());
}

TEST_F(ReplacePlayerTest, AFailureOnTheWayKeepsBothThePlayerAndTheLog) {
  EXPECT_THROW(Replace([&] {
                 shots_.DeletePlayer(2, "たろう");
                 throw SettingsError(SettingsProblem::kBusy, store_.database_path(), "busy");
               }),
               SettingsError);
  EXPECT_EQ(store_.Read("ZBRX32", "K2QXV", "Player3", "-"), "たろう");
  EXPECT_EQ(log_.Read(2).size(), 1u);
}

TEST_F(ReplacePlayerTest, ASlotThatChangedMeanwhileKeepsTheLog) {
  store_.Write("ZBRX32", "K2QXV", "Player3", "さぶろう");
  bool ran = false;
  EXPECT_EQ(Replace([&] { ran = true; }).outcome, Replacement::kSlotChanged);
  EXPECT_FALSE(ran);
  EXPECT_EQ(log_.Read(2).size(), 1u);
}

}  // namespace
}  // namespace zbx
