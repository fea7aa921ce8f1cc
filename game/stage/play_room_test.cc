#include "game/stage/play_room.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/stage/testing/play_room_rig.h"

namespace zbx {
namespace {

using testing::FakeRecords;
using testing::PlayRoomRig;

FakeRecords Grade3(int level) {
  FakeRecords r;
  r.grade = 3;
  r.level_num = 19;
  r.level = level;
  r.player_level = level;
  r.name = "ゆうき";
  return r;
}

uint32_t Pixel(const Surface& s, int x, int y) { return s.Pixel(x, y); }

TEST(PlayRoomTest, OpensIdleWithTheShipDriftingIn) {
  PlayRoomRig rig(Grade3(0));
  auto s = rig.State();
  EXPECT_EQ(s["screen"], "PlayRoom");
  EXPECT_EQ(s["state"], "idle");
  EXPECT_EQ(s["ShipColumn"], "7");
  EXPECT_EQ(s["CurrentLevel"], "0");
  EXPECT_TRUE(rig.Do("wait 3000"));
  const Surface frame = rig.h().Shot();
  EXPECT_EQ(Pixel(frame, 600, 194), 0xFF0000u);  // the empty energy bar is red
  EXPECT_NE(Pixel(frame, 300, 300), 0xC0C0C0u);  // the field is shown
  rig.Screenshot("playroom-idle");
}

// A play-screen frame copies the window's canvas only around the field, and the field's view
// is presented straight into the display: each display pixel is written about once, nothing
// is drawn elsewhere first. The backend then makes one pass into the window.
TEST(PlayRoomTest, AFrameWritesEachDisplayPixelOnceWithTheFieldPresentedStraightIn) {
  PlayRoomRig rig(Grade3(0));
  rig.StartAndWaitForPlay();
  ASSERT_TRUE(rig.Do("wait 500"));
  Ui::FrameWrites writes;
  rig.h().Run([&](Platform& p) { writes = p.ui().last_frame_writes(); });
  const double display = 640.0 * 480.0;
  const double passes = (writes.display + writes.staged) / display;
  std::printf("full-frame passes per play-screen frame: %.2f into the display, 1 to the window\n",
              passes);
  EXPECT_EQ(writes.staged, 0);
  EXPECT_GE(passes, 1.0);
  EXPECT_LE(passes, 1.05);  // the buttons' faces are drawn over the canvas
}

TEST(PlayRoomTest, ClearsALevelWithoutAMissAndMovesOn) {
  PlayRoomRig rig(Grade3(0));
  rig.StartAndWaitForPlay();
  ASSERT_EQ(rig.Mode(), "playing");
  rig.Screenshot("playroom-playing");
  rig.SnapAtSound("17");
  rig.HitAsked();
  rig.SaveSnap("17", "playroom-hit");
  EXPECT_EQ(rig.Int("QuestionNo"), 1);
  for (int n = 1; n < 10; ++n) rig.HitAsked();
  auto s = rig.State();
  EXPECT_EQ(s["state"], "idle");
  EXPECT_EQ(s["CurrentLevel"], "1");
  rig.Screenshot("playroom-next-level");
  EXPECT_GE(rig.records().best[0], 600);
  EXPECT_EQ(rig.records().champ[0], "ゆうき");
  EXPECT_EQ(rig.records().player_level, 1);
  EXPECT_EQ(rig.Lines("title=\"新チャンピオン誕生\"").size(), 1u);
  EXPECT_EQ(rig.Lines("title=\"レベルアップだ！\"").size(), 1u);
  EXPECT_TRUE(rig.Lines("今の面のにが手なかん字").empty());
  EXPECT_FALSE(rig.Lines("sound 17 wait").empty());
  EXPECT_FALSE(rig.Lines("sound 20 wait-if-idle").empty());
}

TEST(PlayRoomTest, MissesShowTheReviewList) {
  PlayRoomRig rig(Grade3(2), /*show_message_boxes=*/true);
  rig.StartAndWaitForPlay();
  rig.MissAsked();
  rig.Screenshot("playroom-miss");
  rig.MissAsked();
  rig.HitAsked();
  rig.MissAsked();
  for (int n = 1; n < 10; ++n) rig.HitAsked();
  // New champion, then level up, then the review list, each answered with Enter.
  for (int n = 0; n < 2; ++n) rig.Do("key Enter");
  rig.Screenshot("playroom-review");
  rig.Do("key Enter");
  const auto review =
      rig.Lines("msgbox icon=information buttons=OK title=\"今の面のにが手なかん字\"");
  ASSERT_EQ(review.size(), 1u);
  EXPECT_NE(review[0].find("にが手なかん字はふくしゅうしよう！"), std::string::npos);
  EXPECT_NE(review[0].find(" → "), std::string::npos);
  EXPECT_EQ(rig.Mode(), "idle");
  EXPECT_EQ(rig.Int("CurrentLevel"), 3);
}

TEST(PlayRoomTest, LosesByEnergyAndByRamming) {
  {
    SCOPED_TRACE("energy");
    PlayRoomRig rig(Grade3(0));
    rig.StartAndWaitForPlay();
    for (int n = 0; n < 10 && rig.Mode() == "playing"; ++n) rig.MissAsked();
    EXPECT_EQ(rig.Lines("エネルギーがなくなりました").size(), 1u);
    EXPECT_EQ(rig.Mode(), "idle");
    EXPECT_TRUE(rig.records().stored.empty());
  }
  {
    SCOPED_TRACE("ramming");
    FakeRecords r = Grade3(0);
    r.kanji_interval = 300;
    PlayRoomRig rig(r);
    rig.StartAndWaitForPlay();
    rig.Do("wait 12000");
    EXPECT_EQ(rig.Lines("てきに体当たりでげきついされました!!").size(), 1u);
    EXPECT_FALSE(rig.Lines("sound 21 async").empty());
    EXPECT_EQ(rig.Mode(), "idle");
    EXPECT_TRUE(rig.records().stored.empty());
  }
}

TEST(PlayRoomTest, ButtonsAnswerTheMouseAndTheKeyboard) {
  PlayRoomRig rig(Grade3(0));
  // Drag off the settings button: nothing but the selection.
  rig.Do("down 596 296");
  rig.Do("move 500 296");
  rig.Do("up 500 296");
  EXPECT_EQ(rig.Int("SelectedButton"), 1);
  EXPECT_TRUE(rig.exits().empty());
  rig.Do("click 596 296");
  EXPECT_EQ(rig.exits(), (std::vector<std::string>{"speed settings"}));
  rig.Do("key Down");
  rig.Do("key Down");
  EXPECT_EQ(rig.Int("SelectedButton"), 3);
  rig.Do("key Enter");
  EXPECT_EQ(rig.exits().back(), "player select");
}

// Where a press in the display lands on column `c` of the field, at height `y`.
std::string AtColumn(int c, int y) {
  return std::to_string(4 + 35 * c + 26) + " " + std::to_string(y);
}

// Steers the ship under the asked kanji by presses on the field, then fires by a press on the
// ship or on the fire button; as HitAsked, aims again when the fleet stepped meanwhile.
void TouchHitAsked(PlayRoomRig& rig, bool by_button) {
  for (int tries = 0; tries < 5; ++tries) {
    const int target = rig.Int("Asked") + rig.Int("FleetStep");
    rig.Do("click " + AtColumn(target, 200));
    for (int n = 0; n < 30 && rig.Int("ShipColumn") != target; ++n) rig.Do("wait 40");
    if (rig.Int("ShipColumn") == rig.Int("Asked") + rig.Int("FleetStep")) break;
  }
  rig.Do(by_button ? "click 596 372" : "click " + AtColumn(rig.Int("ShipColumn"), 460));
}

TEST(PlayRoomTest, PlaysByTouchOnlyWhenTheBackendSaysSo) {
  PlayRoomRig rig(Grade3(0));
  rig.StartAndWaitForPlay();
  ASSERT_EQ(rig.Mode(), "playing");
  // Key play: a press on the field does nothing, and no fire button covers the buttons.
  const int column = rig.Int("ShipColumn");
  rig.Do("click " + AtColumn(column > 7 ? 2 : 12, 200));
  rig.Do("wait 600");
  EXPECT_EQ(rig.Int("ShipColumn"), column);
  EXPECT_NE(Pixel(rig.h().Shot(), 596, 362), 0xE00000u);

  rig.h().backend().set_touch_play(true);
  rig.Do("wait 1000");
  EXPECT_EQ(Pixel(rig.h().Shot(), 596, 362), 0xE00000u) << "the fire button shows";
  // A press steers a column at a time, not at once.
  rig.Do("click " + AtColumn(column > 7 ? 2 : 12, 200));
  EXPECT_EQ(std::abs(rig.Int("ShipColumn") - column), 1);
  rig.Do("wait 600");
  EXPECT_EQ(rig.Int("ShipColumn"), column > 7 ? 2 : 12);

  TouchHitAsked(rig, /*by_button=*/false);
  EXPECT_EQ(rig.Int("QuestionNo"), 1);
  TouchHitAsked(rig, /*by_button=*/true);
  EXPECT_EQ(rig.Int("QuestionNo"), 2);
  rig.Screenshot("playroom-touch");
  for (int n = 2; n < 10; ++n) TouchHitAsked(rig, n % 2 == 0);
  EXPECT_EQ(rig.Mode(), "idle");
  EXPECT_EQ(rig.Int("CurrentLevel"), 1);
  // Between levels the buttons are back and the fire button is gone.
  EXPECT_NE(Pixel(rig.h().Shot(), 596, 362), 0xE00000u);
}

// The word under a button ("スタ－ト", "設　定", ...) is pressed as the button is: the same
// click sound and the same action.
TEST(PlayRoomTest, TheLabelsUnderTheButtonsPressThem) {
  const int kLabelTops[] = {236, 309, 357, 405, 453};  // button top + 25
  const struct {
    int button;
    const char* exit;  // nullptr: the screen stays
  } cases[] = {{0, nullptr}, {1, "speed settings"}, {2, nullptr}, {3, "player select"}, {4, "end"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    PlayRoomRig rig(Grade3(0));
    rig.Do("click 596 " + std::to_string(kLabelTops[c.button] + 7));
    EXPECT_EQ(rig.Lines("sound 16 async").size(), 1u);
    if (c.exit != nullptr) {
      EXPECT_EQ(rig.exits(), (std::vector<std::string>{c.exit}));
      continue;
    }
    EXPECT_TRUE(rig.exits().empty());
    if (c.button == 0) {
      EXPECT_EQ(rig.Mode(), "charging");
    } else {
      EXPECT_EQ(rig.State()["active"], "HelpViewer");
    }
  }
  // Pressed on a label and released off it: only the selection moves.
  PlayRoomRig rig(Grade3(0));
  rig.Do("down 596 413");
  rig.Do("move 500 413");
  rig.Do("up 500 413");
  EXPECT_EQ(rig.Int("SelectedButton"), 3);
  EXPECT_TRUE(rig.exits().empty());
  // While a game runs the labels are as dead as the buttons.
  rig.StartAndWaitForPlay();
  rig.Do("click 596 460");
  EXPECT_TRUE(rig.exits().empty());
}

// Every level of grade 3, cleared in turn, ends in the closing animation and goes back to the
// opening screen.
TEST(PlayRoomTest, PlaysEveryLevelOfGradeThreeToTheEnd) {
  FakeRecords r = Grade3(0);
  r.kanji_interval = 4000;
  r.last_kanji_interval = 4000;
  PlayRoomRig rig(r);
  for (int level = 0; level <= 19; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(rig.Int("CurrentLevel"), level);
    rig.StartAndWaitForPlay();
    for (int n = 0; n < 10; ++n) rig.HitAsked();
  }
  EXPECT_EQ(rig.Mode(), "closing");
  EXPECT_EQ(rig.records().player_level, 20);
  EXPECT_EQ(rig.Lines("title=\"レベルアップだ！\"").size(), 19u);
  rig.Do("wait 7000");
  EXPECT_EQ(rig.Int("EndingTick"), 66);
  rig.Screenshot("playroom-closing");
  rig.Do("key Enter");
  EXPECT_EQ(rig.exits(), (std::vector<std::string>{"opening"}));
}

// Every other grade's real question set, played level by level to its closing animation: each
// has its own number of levels, and the level groups (backgrounds, beams) follow it.
TEST(PlayRoomTest, PlaysEveryLevelOfEachGradeToTheEnd) {
  const struct { int grade, level_num; } kGrades[] = {{1, 7}, {2, 15}, {4, 19}, {5, 19}, {6, 19}};
  for (const auto& g : kGrades) {
    SCOPED_TRACE(g.grade);
    FakeRecords r = Grade3(0);
    r.grade = g.grade;
    r.level_num = g.level_num;
    r.kanji_interval = 4000;
    r.last_kanji_interval = 4000;
    PlayRoomRig rig(r);
    for (int level = 0; level <= g.level_num; ++level) {
      SCOPED_TRACE(level);
      ASSERT_EQ(rig.Int("CurrentLevel"), level);
      rig.StartAndWaitForPlay();
      for (int n = 0; n < 10; ++n) rig.HitAsked();
    }
    EXPECT_EQ(rig.Mode(), "closing");
  }
}

}  // namespace
}  // namespace zbx
