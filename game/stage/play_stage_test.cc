/*
 * Plays whole games on a PlayStage whose field, archive, view, records and random numbers are
 * fakes, and checks what those fakes recorded. Tests call the stage's entry points directly, so
 * time passes just when a test ticks a timer: ticks charge the ship and then move the fleet, while
 * shots need none. The records choose the level and a won game moves them on, so a second game in
 * one rig plays the next level. View log entries pile up, so a check for something new needs the
 * log cleared or its size noted first.
 */
#include "game/stage/play_stage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/stage/testing/fake_stage.h"

namespace zbx {
namespace {

using testing::FakeArchive;
using testing::FakeField;
using testing::FakeRecords;
using testing::FakeView;
using testing::FixedRandom;
using M = ObjMember;
using ::testing::ElementsAre;

// The play screen's game with every outside part faked.
struct Rig {
  // The defaults give a set of levels 0 to 4 played from level 0, with a random value just below
  // 1. Records and random value must be filled in before Load, which already draws the question
  // order from them.
  explicit Rig(int level_num = 4, int level = 0, double random = 0.999) {
    records.level_num = level_num;
    records.level = level;
    // The parameter hides the member of the same name, so this-> is needed here and in the
    // constructor call below to reach the FixedRandom.
    this->random.value = random;
    stage = std::make_unique<PlayStage>(
        field, archive, view, records, this->random,
        [level_num] { return testing::MakeQuestionSet(level_num); }, "/grade/K3PIC.DAT");
    stage->Load();
  }

  // Drops KeyDown's result. Tests that care whether a key was taken call stage->KeyDown
  // themselves.
  void Key(int code, int shift = 0) { stage->KeyDown(code, shift); }
  // Ticks timer 1, which runs the charging, the fleet and the closing animation. Timer 2 stands
  // still unless a test calls Timer2Tick.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) stage->Timer1Tick();
  }
  // Start and charge until the first question is shown.
  void StartPlay() {
    stage->DoButton(0);
    // Ten ticks raise the energy from 1 to 10, and the eleventh starts play and shows the
    // question. One tick fewer would leave the stage charging, and one more would already move the
    // fleet.
    Tick(11);
  }
  // Walks the ship one column per key press. The ship stops at columns 0 and 14, so a target
  // outside that range would loop forever.
  void MoveTo(int column) {
    while (stage->ship_column() < column) Key(PlayStage::kKeyRight);
    while (stage->ship_column() > column) Key(PlayStage::kKeyLeft);
  }
  void HitAsked() {
    // Kanji i stands in column i plus the fleet step: kanji 5 after two steps is in column 7. The
    // column is worked out afresh for each shot because a hit changes the asked kanji and a tick
    // moves the fleet.
    MoveTo(stage->asked() + stage->fleet_step());
    Key(PlayStage::kKeyShift);
  }
  void MissAsked() {
    const int target = stage->asked() + stage->fleet_step();
    // Takes the column left of the asked kanji, or column 1 when the kanji is in column 0 and has
    // no left neighbour. That column may hold another kanji or, left of the fleet, nothing; both
    // count as a miss. Firing with Ctrl here and Shift in HitAsked covers both fire keys.
    MoveTo(target == 0 ? 1 : target - 1);
    Key(PlayStage::kKeyCtrl);
  }
  // Follows the current level of the records, so a name needed after a level is cleared must be
  // taken before the last hit moves the level on.
  std::string Kanji(int i) const {
    return "L" + std::to_string(records.level) + "K" + std::to_string(i);
  }

  FakeField field;
  FakeView view{&field};
  FakeArchive archive;
  FakeRecords records;
  FixedRandom random;
  // Declared last so that it is destroyed before the fakes it was built from.
  std::unique_ptr<PlayStage> stage;
};

TEST(PlayStageTest, LoadingBuildsTheIdleField) {
  Rig rig(4, 0, 0.0);
  // A reference, not a copy, so the checks after each Tick below read the field as it is by then.
  const FakeField& f = rig.field;
  // Comparing the whole list also fixes the load order and catches an extra load.
  EXPECT_EQ(f.loads,
            (std::vector<std::string>{"palette /tmp/QJA-SPACEX.BMP", "bg /tmp/QJA-SPACEX.BMP",
                                      "obj 10 /tmp/QJA-MyShip2.BMP", "obj 11 /tmp/QJA-Beam2.BMP",
                                      "obj 13 /tmp/QJA-FirePic.BMP", "obj 0 /grade/K3PIC.DAT"}));
  EXPECT_EQ(f.height, 384);
  EXPECT_TRUE(f.visible);
  EXPECT_TRUE(f.loop_x && f.loop_y);
  EXPECT_EQ(f.bg[5][3], 3 + 8 * 1);  // block 0, chip row 1
  // The ship's y was taken while the field had no height: it starts just above it.
  EXPECT_EQ(f.At(10, M::kXOBJPos), 241);
  // The usual place is 55 above the field's bottom edge; with a height of 0 that gives 0 - 55 =
  // -55. Starting a game puts the ship at 384 - 55 = 329.
  EXPECT_EQ(f.At(10, M::kYOBJPos), -55);
  EXPECT_EQ(f.At(10, M::kYOBJSize), 50);
  EXPECT_EQ(f.At(10, M::kNOBJTransparentIndex), -1);
  EXPECT_EQ(f.At(11, M::kXOBJSrcPos), 28);
  EXPECT_EQ(f.At(11, M::kYOBJPos), 10);
  EXPECT_EQ(f.At(12, M::kIdxOBJBitmap), 11);
  EXPECT_EQ(f.At(14, M::kXOBJSize), 35);
  EXPECT_EQ(f.At(14, M::kYOBJSize), 0);
  // The source x is 105 + 35 * (i % 4), so four pictures are shared by ten objects: object 5 uses
  // 105 + 35 = 140, the same as object 1.
  const int drift_x[] = {105, 140, 175, 210, 105, 140, 175, 210, 105, 140};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.At(i, M::kXOBJSrcPos), drift_x[i]);
    EXPECT_EQ(f.At(i, M::kYOBJSize), 25);
    EXPECT_EQ(f.At(i, M::kXOBJPos), 25 * i + 10);
    EXPECT_EQ(f.At(i, M::kYOBJPos), 300 - 20 * i);
  }
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);
  EXPECT_EQ(rig.stage->question_order(), PlayStage::kQuestionOrders[0]);
  EXPECT_TRUE(rig.view.Saw("face lit 0"));
  EXPECT_EQ(rig.view.timer1, 300);

  // Idle ticks drift the objects and alternate the ship's frame.
  rig.Tick();
  EXPECT_EQ(rig.view.timer1, 100);
  EXPECT_EQ(f.At(10, M::kYOBJSrcPos), 150);
  // One idle tick moves object 1 by 20 to the right, from 25 * 1 + 10 = 35 to 55.
  EXPECT_EQ(f.At(1, M::kXOBJPos), 35 + 20);
  rig.Tick();
  EXPECT_EQ(f.At(10, M::kYOBJSrcPos), 0);
}

// Two pictures depend on the level but change at different levels. With LevelNum 19, level 7
// already has background block 1 while the beams stay at 28 and 0 until level 9. The last level
// number matters as well: with LevelNum 18, level 7 changes both. In every row the enemy beam's
// source x is 28 less than the ship's.
TEST(PlayStageTest, BackgroundsAndBeamsFollowTheLevelGroup) {
  struct Case {
    int level_num, level, block, ship_beam, enemy_beam;
  };
  const Case cases[] = {
      {19, 0, 0, 28, 0},
      {19, 6, 0, 28, 0},
      {19, 7, 1, 28, 0},
      {19, 8, 1, 28, 0},
      {19, 9, 1, 35, 7},
      {19, 11, 2, 35, 7},
      {19, 13, 2, 35, 7},
      {19, 14, 2, 42, 14},
      {19, 15, 3, 42, 14},
      {19, 18, 3, 42, 14},
      {19, 19, 4, 49, 21},
      {18, 6, 0, 28, 0},
      {18, 7, 1, 35, 7},
      {18, 14, 2, 42, 14},
      {18, 15, 3, 49, 21},
      {18, 18, 3, 49, 21},
      {4, 0, 0, 28, 0},
      {4, 1, 1, 35, 7},
      {4, 2, 2, 42, 14},
      {4, 3, 3, 49, 21},
      // Fewer levels: the groups stop at the sheets' last one.
      {4, 4, 4, 49, 21},
      {7, 3, 3, 35, 7},
      {7, 4, 4, 35, 7},
      {7, 5, 4, 42, 14},
      {7, 7, 4, 49, 21},
      {5, 5, 4, 49, 21},
      {11, 11, 4, 49, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("LevelNum " + std::to_string(c.level_num) + " level " + std::to_string(c.level));
    Rig rig(c.level_num, c.level);
    EXPECT_EQ(rig.stage->BackgroundBlock(c.level), c.block);
    // The background is in place straight after loading, but the beams are checked after DoButton
    // because starting the game picks their pictures.
    EXPECT_EQ(rig.field.Block(), c.block);
    rig.stage->DoButton(0);
    EXPECT_EQ(rig.field.At(11, M::kXOBJSrcPos), c.ship_beam);
    EXPECT_EQ(rig.field.At(12, M::kXOBJSrcPos), c.enemy_beam);
  }
}

TEST(PlayStageTest, StartChargesTheBarThenBeginsPlay) {
  Rig rig;
  // Drops what loading logged, so the Saw checks below can be met just by what the start button
  // does.
  rig.view.log.clear();
  rig.stage->DoButton(0);
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kCharging);
  EXPECT_FALSE(rig.view.buttons);
  EXPECT_EQ(rig.field.At(10, M::kYOBJPos), 384 - 55);
  // A height of 0 is how an object is hidden; the drifting objects go away while the ship charges.
  EXPECT_EQ(rig.field.At(3, M::kYOBJSize), 0);
  EXPECT_TRUE(rig.view.Saw("score-panel 0"));
  EXPECT_TRUE(rig.view.Saw("pointer corner"));
  EXPECT_EQ(rig.view.timer2, 150);
  for (int e = 1; e <= 10; ++e) {
    rig.Tick();
    // The bar grows by 6 per unit of energy from x 565: energy 1 ends at 571 and energy 10 at 625.
    // The tenth tick also sets the long interval of 2000, which holds the full bar before play
    // begins.
    EXPECT_TRUE(rig.view.Saw("bar 565-" + std::to_string(565 + 6 * e) + " green"));
    EXPECT_EQ(rig.view.timer1, e == 10 ? 2000 : 200);
  }
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kCharging);
  rig.Tick();
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kPlaying);
  EXPECT_EQ(rig.stage->energy(), 10);
  EXPECT_TRUE(rig.view.Saw("question " + rig.Kanji(rig.stage->asked())));
  EXPECT_TRUE(rig.view.Saw("sound 23 async"));
  // The fleet takes over objects 0 to 9 from the idle drift: kanji i is cut from the sheet at x 35
  // * i and placed in column i, 35 wide with a margin of 10.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(rig.field.At(i, M::kXOBJPos), 35 * i + 10);
    EXPECT_EQ(rig.field.At(i, M::kYOBJPos), 5);
    EXPECT_EQ(rig.field.At(i, M::kXOBJSrcPos), 35 * i);
    EXPECT_EQ(rig.field.At(i, M::kYOBJSrcPos), 50);
    EXPECT_EQ(rig.field.At(i, M::kYOBJSize), 50);
  }
  EXPECT_EQ(rig.stage->fleet_drop_height(), 68);
}

TEST(PlayStageTest, GradeOneNinthLevelHasTallKanjiAndShortDrops) {
  Rig rig(10, 8);
  // The grade is set after Load, so this also needs the stage to read it when a game starts. Level
  // 8 is the ninth because levels count from 0. The kanji are 74 tall instead of 50, and the fleet
  // comes down 58 per drop instead of 68.
  rig.records.grade = 1;
  rig.StartPlay();
  EXPECT_EQ(rig.field.At(0, M::kYOBJSize), 74);
  EXPECT_EQ(rig.stage->fleet_drop_height(), 58);
}

TEST(PlayStageTest, FleetZigzagsDownAndRamsTheShipOnTheThirtiethStep) {
  // The ship waits in column 7 while kanji 8 moves between columns 8 and 13, so energy stays full
  // and the game can end here by ramming alone.
  Rig rig;  // kanji 8 fires at every step and never stands over the ship
  rig.StartPlay();
  struct Pos {
    int step, drops;
    PlayStage::Heading heading;
  };
  std::vector<Pos> want;
  using H = PlayStage::Heading;
  for (int row = 0; row < 5; ++row) {
    const H h = row % 2 == 0 ? H::kRight : H::kLeft;
    // Each row is five sideways steps followed by a drop with no sideways move. The drop still
    // carries the old heading; the turn shows on the next step. Tick 6 gives step 5, drop 1,
    // right, and tick 7 gives step 4, drop 1, left.
    for (int k = 1; k <= 5; ++k) want.push_back({h == H::kRight ? k : 5 - k, row, h});
    if (row < 4) want.push_back({h == H::kRight ? 5 : 0, row + 1, h});
  }
  // Five rows of five steps and four drops make 29 ticks. The fifth row has no drop in the list
  // because that drop is the tick that ends the game.
  ASSERT_EQ(want.size(), 29u);
  for (size_t n = 0; n < want.size(); ++n) {
    SCOPED_TRACE(n + 1);
    rig.Tick();
    EXPECT_EQ(rig.stage->fleet_step(), want[n].step);
    EXPECT_EQ(rig.stage->fleet_drops(), want[n].drops);
    EXPECT_EQ(rig.stage->fleet_heading(), want[n].heading);
  }
  EXPECT_EQ(rig.field.At(0, M::kXOBJPos), 35 * 5 + 10);
  // Four drops put the fleet at y 277, and its 50 high kanji end at 327, just above the ship at
  // 329. A fifth drop would bring the fleet to 345, which is why the next tick loses the game.
  EXPECT_EQ(rig.field.At(0, M::kYOBJPos), 5 + 68 * 4);
  EXPECT_TRUE(rig.view.Saw("sound 20 wait-if-idle"));
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kPlaying);

  rig.Tick();
  // The recorded text ends with the background block while the box was open: block 4 during the
  // message, and block 0 again once the stage has been reset.
  EXPECT_TRUE(rig.view.Saw(
      "msgbox stop \"がんばれ！ たろう\" "
      "\"てきに体当たりでげきついされました!!\nもういちど、ちょうせんしよう！\" block=4"));
  EXPECT_TRUE(rig.view.Saw("sound 21 async"));
  EXPECT_EQ(rig.field.Block(), 0);
  EXPECT_EQ(rig.field.At(10, M::kYOBJSrcPos), 0);
  EXPECT_EQ(rig.field.At(0, M::kYOBJSize), 0);
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);
  EXPECT_TRUE(rig.view.buttons);
  // A lost game writes no score and no level, so the player tries the same level again.
  EXPECT_TRUE(rig.records.stored.empty());
  EXPECT_EQ(rig.records.level, 0);
}

TEST(PlayStageTest, EnemyFire) {
  {
    SCOPED_TRACE("kanji 8 fires, the ship is elsewhere");
    Rig rig(4, 0, 0.999);
    rig.StartPlay();
    rig.Tick();
    EXPECT_EQ(rig.field.At(14, M::kXOBJSrcPos), 70);
    // The muzzle flash sits at the x of the kanji that fired, after that kanji has moved. The
    // beam, object 12, has height 0 because the shot did not reach the ship.
    EXPECT_EQ(rig.field.At(14, M::kXOBJPos), rig.field.At(8, M::kXOBJPos));
    EXPECT_EQ(rig.field.At(14, M::kYOBJSize), 24);
    EXPECT_EQ(rig.field.At(12, M::kYOBJSize), 0);
    EXPECT_EQ(rig.stage->energy(), 10);
  }
  {
    SCOPED_TRACE("kanji 0 hits the ship under it");
    Rig rig(4, 0, 0.0);
    rig.StartPlay();
    // The tick moves the fleet first and fires afterwards, so the ship must wait where kanji 0
    // will be, not where it is now.
    rig.MoveTo(1);  // kanji 0 stands in column 1 after the first step
    rig.view.log.clear();
    rig.Tick();
    EXPECT_TRUE(rig.view.Saw("sound 17 wait"));
    // The bar has lost its last unit: 565 + 6 * 9 = 619, and the part from there to 625 turns red.
    EXPECT_TRUE(rig.view.Saw("bar 619-625 red"));
    EXPECT_EQ(rig.stage->energy(), 9);
    EXPECT_EQ(rig.field.At(10, M::kYOBJSrcPos), 0);
  }
  {
    SCOPED_TRACE("a shot-down kanji does not fire and the last flash goes");
    Rig rig(4, 0, 0.25);  // order row 1 asks kanji 2 first; kanji 2 is drawn to fire
    rig.StartPlay();
    // The test needs the asked kanji and the one drawn to fire to be the same, so that hitting the
    // asked one silences the shooter.
    ASSERT_EQ(rig.stage->asked(), 2);
    rig.HitAsked();
    // Set takes the member before the object, the reverse of At. Height 24 is that of a lit flash,
    // put there by hand so that the next tick has one to remove though nobody fires.
    rig.field.Set(M::kYOBJSize, 14, 24);
    rig.Tick();
    EXPECT_EQ(rig.field.At(14, M::kYOBJSize), 0);
    EXPECT_EQ(rig.stage->energy(), 10);
  }
}

TEST(PlayStageTest, ClearingALevelWithoutAMiss) {
  Rig rig;
  rig.StartPlay();
  const int first = rig.stage->asked();
  // The wreck stays in the fleet as an object with another picture, taken from the sheet's origin;
  // it is not hidden.
  rig.HitAsked();
  EXPECT_EQ(rig.field.At(first, M::kXOBJSrcPos), 0);  // the wreck
  EXPECT_EQ(rig.field.At(first, M::kYOBJSrcPos), 0);
  EXPECT_EQ(rig.field.At(13, M::kYOBJSize), 0);
  EXPECT_TRUE(rig.view.Saw("sound 17 wait"));
  EXPECT_TRUE(rig.view.Saw("score-panel 100"));
  // Eight more hits make nine, leaving one kanji. The fleet's interval has come down from 2000 to
  // 600 by then.
  for (int n = 2; n <= 9; ++n) rig.HitAsked();
  EXPECT_EQ(rig.view.timer1, 600);
  rig.view.boxes.clear();
  rig.HitAsked();

  // Ten hits at 100 points each. This beats both the best score, which writes the record file, and
  // the level's high score, which stores the champion.
  EXPECT_EQ(rig.records.best[0], 1000);
  EXPECT_EQ(rig.records.stored,
            (std::vector<std::string>{"record file", "HiScore0=1000 Champ0=たろう", "Level0=1"}));
  EXPECT_EQ(
      rig.view.boxes,
      (std::vector<std::string>{
          "新チャンピオン誕生|あなたがこの面の新チャンピオンです\n　やった！ハイスコアだ　 "
          "＼(^o^)／",
          "レベルアップだ！|ﾚﾍﾞﾙ 1をクリアしました\nレベルが上がりました\nつぎの面にすすみます"}));
  // Levels count from 0 in the records but from 1 in the message, so the box speaks of clearing
  // level 1 while the player moves from 0 to 1.
  EXPECT_EQ(rig.records.level, 1);
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);
  EXPECT_EQ(rig.stage->shot_down(), (std::array<bool, 10>{}));
  // The score is cleared on the way back to idle, so the final result has to be read from the
  // records.
  EXPECT_EQ(rig.stage->score(), 0);
}

TEST(PlayStageTest, MissesCostPointsAndEnergyAndComeBackForReview) {
  Rig rig;
  rig.records.hi[0] = 950;     // equalled: the tie message, nothing stored for it
  rig.records.best[0] = 1000;  // better than this game: no record file
  // The player has been as far as level 3 before, so reaching level 1 stores no new level, though
  // play still moves on to it.
  rig.records.player_level = 3;
  rig.StartPlay();
  const std::string first = rig.Kanji(rig.stage->asked());
  rig.MissAsked();
  EXPECT_EQ(rig.stage->score(), 0);  // the floor
  // A miss keeps the same question, so this is the second miss on the first kanji; the review
  // below still lists it once.
  rig.MissAsked();
  rig.HitAsked();
  const std::string second = rig.Kanji(rig.stage->asked());
  rig.MissAsked();
  // The score runs 0, 0, 100, 50: a hit gives 100, a miss takes 50, and it does not go below 0.
  // Nine more hits end at 950, the high score set above.
  EXPECT_EQ(rig.stage->score(), 50);
  EXPECT_EQ(rig.stage->energy(), 7);
  EXPECT_TRUE(rig.view.Saw("bar 607-625 red"));
  for (int n = 0; n < 9; ++n) rig.HitAsked();
  ASSERT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);

  EXPECT_TRUE(rig.records.stored.empty());
  ASSERT_EQ(rig.view.boxes.size(), 3u);
  EXPECT_EQ(rig.view.boxes[0],
            "目ざせ新記録|チャンピオンのへんこうはありません\n　　ハイスコアにならびました！");
  EXPECT_EQ(rig.view.boxes[2], "今の面のにが手なかん字|にが手なかん字はふくしゅうしよう！\n\n" +
                                   first + " → よみ" + first + "\n" + second + " → よみ" + second +
                                   "\n");
  EXPECT_TRUE(rig.view.Saw("large " + first + " " + second));  // the kanji shown large
  EXPECT_EQ(rig.records.level, 1);
}

// A miss lays a red cross over what stood in the ship's column, for three background ticks;
// the fire sound is the miss's only sound, as before.
TEST(PlayStageTest, AMissShowsACrossWhereTheShotWent) {
  constexpr int kMark = 16;
  Rig rig;
  rig.StartPlay();
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSize), 0);
  const int target = rig.stage->asked() + rig.stage->fleet_step();
  const int column = target == 0 ? 1 : target - 1;
  // Moves before the log size is noted, so that just the shot's own entries are searched for
  // sounds. MissAsked would do both at once.
  rig.MoveTo(column);
  const size_t seen = rig.view.log.size();
  rig.Key(PlayStage::kKeyCtrl);
  EXPECT_EQ(rig.field.At(kMark, M::kIdxOBJBitmap), 0);  // the kanji sheet
  EXPECT_EQ(rig.field.At(kMark, M::kXOBJSrcPos), 245);
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSrcPos), 0);
  EXPECT_EQ(rig.field.At(kMark, M::kXOBJSize), 32);
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSize), 50);
  EXPECT_EQ(rig.field.At(kMark, M::kXOBJPos), 35 * column + 10);
  // The cross is level with the fleet, here still on its first row, and shares the x formula of
  // the kanji.
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJPos), rig.field.At(0, M::kYOBJPos));
  std::vector<std::string> sounds;
  // rfind from position 0 can match only at the start, which makes it a prefix test.
  for (size_t i = seen; i < rig.view.log.size(); ++i)
    if (rig.view.log[i].rfind("sound ", 0) == 0) sounds.push_back(rig.view.log[i]);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound 18 async"});
  rig.stage->Timer2Tick();
  rig.stage->Timer2Tick();
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSize), 50);
  rig.stage->Timer2Tick();
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSize), 0);
  // A mark still showing goes with the fleet when the game ends.
  for (int n = 0; n < 9; ++n) rig.MissAsked();
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);
  EXPECT_EQ(rig.field.At(kMark, M::kYOBJSize), 0);
}

TEST(PlayStageTest, TenMissesLoseTheGame) {
  Rig rig;
  rig.StartPlay();
  // Each miss costs one unit of energy, so the tenth brings 10 down to 0. No timer ticks here: the
  // game ends inside the key press.
  for (int n = 0; n < 10; ++n) rig.MissAsked();
  EXPECT_TRUE(
      rig.view.Saw("msgbox stop \"がんばれ！ たろう\" "
                   "\"エネルギーがなくなりました\nもういちど、ちょうせんしよう！\" block=0"));
  EXPECT_TRUE(rig.view.Saw("clear-question bar"));
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kIdle);
  EXPECT_EQ(rig.field.At(5, M::kYOBJSize), 0);
  EXPECT_TRUE(rig.records.stored.empty());
  EXPECT_EQ(rig.records.level, 0);
  EXPECT_EQ(rig.stage->weak_list().size(), 0u);  // ResetStage emptied it
}

// Each shot is kept for the teacher's log with the kanji under the ship, and stored only when
// the game ends, never while the fleet moves.
TEST(PlayStageTest, ShotsGoToTheAnswerLogWhenTheGameEnds) {
  Rig rig;
  rig.StartPlay();
  const int t = rig.stage->asked();
  const std::string asked = rig.Kanji(t);
  rig.MissAsked();  // under the kanji beside it
  const std::string beside = rig.Kanji(t == 0 ? 1 : t - 1);
  // No tick has passed, so the fleet fills columns 0 to 9 and column 12 is empty. Such a shot is
  // logged with "-" in place of a kanji.
  rig.MoveTo(rig.stage->fleet_step() + 12);  // right of the fleet: an empty column
  rig.Key(PlayStage::kKeyShift);
  rig.HitAsked();
  const std::string next = rig.Kanji(rig.stage->asked());
  // A wreck counts as an empty column, so this shot is also logged with "-". Its number is 1
  // because shots are counted per question and a new one is being asked.
  rig.MoveTo(t + rig.stage->fleet_step());  // the wreck of the first
  rig.Key(PlayStage::kKeyShift);
  EXPECT_THAT(rig.records.kept_shots,
              ElementsAre("L0 " + asked + "/" + beside + " #1 miss", "L0 " + asked + "/- #2 miss",
                          "L0 " + asked + "/" + asked + " #3 hit", "L0 " + next + "/- #1 miss"));
  EXPECT_TRUE(rig.records.shots.empty());
  for (int n = 0; n < 9; ++n) rig.HitAsked();
  ASSERT_EQ(rig.records.level, 1);
  EXPECT_TRUE(rig.records.kept_shots.empty());
  // Four shots above and nine hits make 13. Entry 4, the first of the nine, is the second shot at
  // the question missed just before.
  ASSERT_EQ(rig.records.shots.size(), 13u);
  EXPECT_EQ(rig.records.shots[4], "L0 " + next + "/" + next + " #2 hit");

  // A lost game stores its shots too, before its message; the next game counts afresh.
  rig.StartPlay();
  for (int n = 0; n < 10; ++n) rig.MissAsked();
  ASSERT_EQ(rig.records.shots.size(), 23u);
  // The last 8 characters are exactly as long as the expected ending, "#10 miss".
  EXPECT_EQ(rig.records.shots[22].substr(rig.records.shots[22].size() - 8), "#10 miss");
  rig.StartPlay();
  rig.HitAsked();
  EXPECT_THAT(rig.records.kept_shots[0], ::testing::EndsWith("#1 hit"));
}

TEST(PlayStageTest, TheLastLevelEndsInTheClosingAnimation) {
  Rig rig(4, 4);
  rig.records.player_level = 4;
  rig.StartPlay();
  // Puts a kanji on the weak list, so the missing review box below is due to the last level and
  // not to an empty list.
  rig.MissAsked();
  for (int n = 0; n < 10; ++n) rig.HitAsked();
  ASSERT_EQ(rig.stage->mode(), PlayStage::Mode::kClosing);
  // One past the last level, 4, and above the player's stored 4, so it is written too.
  EXPECT_EQ(rig.records.level, 5);
  EXPECT_EQ(rig.records.stored.back(), "Level0=5");
  ASSERT_EQ(rig.view.boxes.size(), 1u);  // the new champion; no level-up, no review
  EXPECT_TRUE(rig.view.Saw("nameplate たろう"));
  EXPECT_EQ(rig.field.loads.back(), "obj 15 /tmp/QJA-Medal2.BMP");
  EXPECT_EQ(rig.field.At(10, M::kXOBJPos), 241);
  EXPECT_EQ(rig.field.At(10, M::kYOBJPos), 344);
  EXPECT_EQ(rig.field.At(15, M::kXOBJPos), 170);
  EXPECT_EQ(rig.field.At(15, M::kYOBJPos), 387);
  EXPECT_EQ(rig.field.At(15, M::kXOBJSize), 201);
  EXPECT_EQ(rig.view.timer1, 100);

  // The ending counter starts at 1 and stands at 63 after 62 ticks. Ship and medal rise 5 per
  // tick, 310 in all: 344 to 34 and 387 to 77, so the medal stays 43 below the ship.
  rig.Tick(62);
  EXPECT_EQ(rig.stage->ending_tick(), 63);
  EXPECT_EQ(rig.field.At(10, M::kYOBJPos), 34);
  EXPECT_EQ(rig.field.At(15, M::kYOBJPos), 77);
  EXPECT_FALSE(rig.view.Saw("nameplate shown"));
  rig.Tick();
  EXPECT_TRUE(rig.view.Saw("nameplate shown"));
  EXPECT_EQ(rig.view.log.back(), "nameplate shown");
  rig.Tick();
  EXPECT_TRUE(rig.view.Saw("ok button"));
  EXPECT_EQ(rig.view.timer2, 250);
  // The counter was 65 after the button appeared; it goes to 66 and stays there, however many
  // ticks follow.
  rig.Tick(5);
  EXPECT_EQ(rig.stage->ending_tick(), 66);
  EXPECT_EQ(rig.field.At(10, M::kYOBJPos), 34);

  // Sideways keys move the ship, not the medal; fire does nothing.
  rig.MoveTo(7);
  rig.Key(PlayStage::kKeyLeft);
  EXPECT_EQ(rig.field.At(10, M::kXOBJPos), 35 * 6 - 4);
  EXPECT_EQ(rig.field.At(15, M::kXOBJPos), 170);
  rig.view.log.clear();
  rig.Key(PlayStage::kKeyShift);
  EXPECT_FALSE(rig.view.Saw("sound 18 async"));
  // False means the stage did not use the key. The exact log below also shows that neither Shift
  // nor Enter left an entry.
  EXPECT_FALSE(rig.stage->KeyDown(PlayStage::kKeyEnter, 0));  // goes on to the OK button
  rig.stage->OkClicked();
  EXPECT_EQ(rig.view.log, (std::vector<std::string>{"sound 16 async", "opening"}));
}

TEST(PlayStageTest, KeysMoveTheSelectionAndTheShip) {
  Rig rig;
  struct Step {
    int key, shift, selected;
  };
  // The five buttons form a ring. Shift+Tab goes from 0 back to 4 and Down from 4 on to 0, while
  // Tab with shift value 2 leaves the selection alone.
  const Step steps[] = {
      {PlayStage::kKeyTab, 1, 4}, {PlayStage::kKeyDown, 0, 0}, {PlayStage::kKeyUp, 0, 4},
      {PlayStage::kKeyTab, 0, 0}, {PlayStage::kKeyTab, 2, 0},  {PlayStage::kKeyTab, 0, 1},
  };
  for (const Step& s : steps) {
    rig.Key(s.key, s.shift);
    EXPECT_EQ(rig.stage->selected_button(), s.selected);
  }
  // Twenty presses are more than the 7 columns to the left edge or the 14 across, so the ship must
  // stop at the ends: x is 35 * 0 - 4 = -4 and 35 * 14 - 4 = 486.
  for (int n = 0; n < 20; ++n) rig.Key(PlayStage::kKeyLeft);
  EXPECT_EQ(rig.stage->ship_column(), 0);
  EXPECT_EQ(rig.field.At(10, M::kXOBJPos), -4);
  for (int n = 0; n < 20; ++n) rig.Key(PlayStage::kKeyRight);
  EXPECT_EQ(rig.stage->ship_column(), 14);
  EXPECT_EQ(rig.field.At(10, M::kXOBJPos), 486);

  // Fire only while playing; Enter only while the buttons are on.
  rig.view.log.clear();
  rig.Key(PlayStage::kKeyShift);
  // The steps above left button 1 selected, and Enter acts on the selected button, so the
  // selection has to go back to 0 first.
  rig.Key(PlayStage::kKeyTab, 1);
  rig.Key(PlayStage::kKeyEnter);  // button 0: start
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kCharging);
  rig.Key(PlayStage::kKeyCtrl);
  EXPECT_FALSE(rig.view.Saw("sound 18 async"));
  rig.Tick(11);
  EXPECT_FALSE(rig.stage->KeyDown(PlayStage::kKeyEnter, 0));
  EXPECT_EQ(rig.stage->mode(), PlayStage::Mode::kPlaying);
  rig.Key(PlayStage::kKeyCtrl);
  EXPECT_TRUE(rig.view.Saw("sound 18 async"));
}

TEST(PlayStageTest, ButtonsActOnReleaseInside) {
  struct Case {
    const char* name;
    int button;
    std::vector<std::array<int, 3>> moves;  // buttons held, x, y
    int up_x, up_y;
    const char* action;  // nullptr: none
  };
  const Case cases[] = {
      {"click", 1, {}, 10, 10, "speed settings"},
      {"dragged off", 2, {{1, 70, 10}}, 70, 10, nullptr},
      {"dragged off and back", 3, {{1, 10, 30}, {1, 63, 23}}, 63, 23, "player select"},
      {"right button", 4, {{2, 100, 100}}, 0, 0, "end"},
      {"help", 2, {}, 5, 5, "help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.view.log.clear();
    rig.stage->ButtonMouseDown(c.button);
    EXPECT_EQ(rig.view.log[0], "sound 16 async");
    // The button selected until now, 0, loses its lit face before the pressed one takes over the
    // selection.
    EXPECT_EQ(rig.view.log[1], "face normal 0");
    EXPECT_EQ(rig.stage->selected_button(), c.button);
    for (const auto& m : c.moves) rig.stage->ButtonMouseMove(c.button, m[0], m[1], m[2]);
    rig.stage->ButtonMouseUp(c.button, c.up_x, c.up_y);
    EXPECT_FALSE(rig.stage->button_down()[c.button]);
    const std::vector<std::string> actions = {"speed settings", "help", "player select", "end"};
    for (const std::string& a : actions) {
      // Checks the other actions too, so a button that sets off two would fail. The null test must
      // come first because comparing a string with a null pointer is undefined.
      EXPECT_EQ(rig.view.Saw(a), c.action != nullptr && a == c.action) << a;
    }
  }
}

TEST(PlayStageTest, StateLines) {
  Rig rig;
  StateWriter out;
  rig.stage->DumpState(out);
  // The idle state right after loading. Asked is already 5 because it is the first entry of the
  // order drawn at load, not a question on the screen. ShotDown has one digit per kanji.
  EXPECT_EQ(out.lines(), (std::vector<std::string>{
                             "screen=PlayRoom", "state=idle", "ShipColumn=7", "FleetStep=0",
                             "FleetHeading=right", "FleetDrops=0", "QuestionNo=0", "Asked=5",
                             "Score=0", "Energy=0", "ShotDown=0000000000", "WeakList=\"\"",
                             "EndingTick=0", "SelectedButton=0", "CurrentLevel=0"}));
}

}  // namespace
}  // namespace zbx
