/*
 * Runs a kanji shooting level as a state machine over ending_tick_, energy_ and charging_.
 * Timer1Tick reads them to pick the idle drift, charging, play or closing step, while Timer2Tick
 * scrolls the background and ages the miss mark. Keys and buttons change the same state between
 * ticks: StartGame leaves idle, and Shot ends in Hit or Miss, either of which may end the level.
 * Kanji i stands in column i + fleet_step_, so hits are decided by comparing columns, not pixels.
 * Load has to run first; ResetStage returns to idle after a loss or a cleared level that is not
 * the last.
 */
#include "game/stage/play_stage.h"

#include <algorithm>
#include <stdexcept>

namespace zbx {
namespace {

constexpr Color kGreen = RGB(0, 255, 0);
constexpr Color kRed = RGB(255, 0, 0);
// The bar is 60 pixels wide, which is ten energy units of 6 pixels.
constexpr int kBarLeft = 565;
constexpr int kBarRight = 625;
constexpr int kUnitWidth = 6;
constexpr int kShipStartX = 241;
constexpr int kColumnWidth = 35;
// The miss mark in the effect band of the kanji sheet, and how many background ticks it stays
// (three at play's 150 ms: under half a second).
constexpr int kMissMarkSourceX = 245;
constexpr int kMissMarkTicks = 3;
// Ten kanji and at most five steps to the right take up columns 0 to 14, so the ship can stand
// under each of them.
constexpr int kLastColumn = 14;
constexpr int kOrderOfButtons = 5;

constexpr std::array<int, 10> kDriftSourceX = {105, 140, 175, 210, 105, 140, 175, 210, 105, 140};

}  // namespace

// Each row is a permutation of 0 to 9, so a level asks each kanji once. A repeated number would
// ask for a kanji that is already shot down.
const std::array<std::array<int, 10>, PlayStage::kOrderRows> PlayStage::kQuestionOrders = {{
    {7, 2, 8, 0, 5, 4, 1, 3, 9, 6},
    {2, 4, 3, 9, 6, 1, 7, 8, 0, 5},
    {8, 1, 3, 6, 0, 2, 7, 9, 5, 4},
    {4, 9, 5, 1, 0, 8, 7, 3, 6, 2},
    {5, 7, 0, 2, 8, 6, 4, 1, 9, 3},
}};

PlayStage::PlayStage(OverlayField& field, ArchiveFiles& archive, StageView& view,
                     StageRecords& records, RandomSource& random, QuestionLoader load_questions,
                     std::string kanji_sheet_path)
    : field_(field),
      archive_(archive),
      view_(view),
      records_(records),
      random_(random),
      load_questions_(std::move(load_questions)),
      kanji_sheet_path_(std::move(kanji_sheet_path)) {}

// ---------------------------------------------------------------------------------------------
// Set-up

void PlayStage::Load() {
  ending_tick_ = 0;
  fleet_heading_ = Heading::kRight;
  ship_column_ = 7;
  // The field is built while it has no height, so the pupil does not see it being built.
  field_.Place(4, 92, 544, 0);
  // Indexed by fleet_drops_, which stays within 0 to 4 because FleetStep rams instead of making a
  // fifth drop.
  drop_points_ = {100, 90, 80, 70, 60};
  NewQuestionOrder();
  view_.DrawStaticPanels();
  selected_button_ = 0;
  view_.DrawButtonFace(ButtonLook::kNormal, 0);
  view_.DrawButtonFace(ButtonLook::kLitLamp, 0);
  ResetStage();
  BuildScene();
}

// Several objects may share one bitmap slot: both beams do, and the kanji, the flash and the miss
// mark share slot 0. A height of 0 keeps an object hidden until its height is set.
void PlayStage::SetupObj(int obj, int slot, int w, int h, int src_x, int src_y, int x, int y) {
  SetObj(ObjMember::kIdxOBJBitmap, obj, slot);
  SetObj(ObjMember::kNOBJTransparentIndex, obj, -1);
  SetObj(ObjMember::kXOBJSize, obj, w);
  SetObj(ObjMember::kYOBJSize, obj, h);
  SetObj(ObjMember::kXOBJSrcPos, obj, src_x);
  SetObj(ObjMember::kYOBJSrcPos, obj, src_y);
  SetObj(ObjMember::kXOBJPos, obj, x);
  SetObj(ObjMember::kYOBJPos, obj, y);
}

void PlayStage::BuildScene() {
  field_.LoadPalette(archive_.FileName("SPACEX.BMP"));
  field_.LoadBGBitmap(archive_.FileName("SPACEX.BMP"));
  field_.SetBGDepth(1);
  field_.SetDefBGChip(0);
  field_.SetLoopX(0, true);
  field_.SetLoopY(0, true);
  field_.SetXBGSize(0, 8);
  field_.SetYBGSize(0, 8);
  FillBackground(0, BackgroundBlock(records_.CurrentLevel()));

  // The ship's height stays 0 until the field is shown; its y is taken while the field has no
  // height yet, so it starts just above the field and drifts in.
  field_.LoadOBJBitmap(archive_.FileName("MyShip2.BMP"), kShip);
  SetObj(ObjMember::kIdxOBJBitmap, kShip, kShip);
  SetObj(ObjMember::kNOBJTransparentIndex, kShip, -1);
  SetObj(ObjMember::kXOBJSize, kShip, 60);
  SetObj(ObjMember::kXOBJSrcPos, kShip, 0);
  SetObj(ObjMember::kYOBJSrcPos, kShip, 0);
  SetObj(ObjMember::kXOBJPos, kShip, kColumnWidth * ship_column_ - 4);
  SetObj(ObjMember::kYOBJPos, kShip, field_.Height() - 55);

  field_.LoadOBJBitmap(archive_.FileName("Beam2.BMP"), kShipBeam);
  SetupObj(kShipBeam, kShipBeam, 7, 0, 28, 0, 0, 10);
  SetupObj(kEnemyBeam, kShipBeam, 7, 0, 0, 0, 0, 0);

  field_.LoadOBJBitmap(archive_.FileName("FirePic.BMP"), kBlast);
  SetupObj(kBlast, kBlast, 50, 0, 0, 0, 0, 0);

  questions_ = load_questions_();
  try {
    field_.LoadOBJBitmap(kanji_sheet_path_, 0);
  } catch (const std::exception& e) {
    // The control's own error names no file; the pupil's teacher needs to know which one.
    throw std::runtime_error(
        "かん字の絵のファイルを読めませんでした。こわれているかもしれません。\n" +
        kanji_sheet_path_ + "\n（" + e.what() + "）");
  }

  SetupObj(kFlash, 0, 35, 0, 35, 0, 0, 0);

  for (int i = 0; i < 10; ++i) SetObj(ObjMember::kXOBJSrcPos, i, kDriftSourceX[i]);
  for (int i = 0; i < 10; ++i) {
    SetObj(ObjMember::kIdxOBJBitmap, i, 0);
    SetObj(ObjMember::kNOBJTransparentIndex, i, -1);
    SetObj(ObjMember::kXOBJSize, i, 32);
    SetObj(ObjMember::kYOBJSize, i, 25);
    SetObj(ObjMember::kYOBJSrcPos, i, 0);
    const int x = 25 * i + 10 + Rnd(150);
    SetObj(ObjMember::kXOBJPos, i, x);
    SetObj(ObjMember::kYOBJPos, i, 300 - Rnd(200) - 20 * i);
  }

  field_.Place(4, 92, 544, 384);
  field_.SetVisible(true);
  SetObj(ObjMember::kYOBJSize, kShip, 50);
}

// Returns to idle: energy_ at 0 with charging_ false makes Timer1Tick run IdleStep, and turning
// the buttons on also stops Shift and Ctrl from firing. Score and weak list are lost here, so
// LevelCleared uses them before this call. The ship column and ending_tick_ are left alone.
void PlayStage::ResetStage() {
  HideMissMark();
  view_.DrawLevelNumber();
  view_.DrawScorePanel(-1);
  view_.DrawScorePanel(-2);
  view_.SetTimer1(300);
  view_.SetTimer2(100);
  fleet_heading_ = Heading::kRight;
  fleet_step_ = 0;
  fleet_drops_ = 0;
  fleet_just_dropped_ = false;
  weak_list_.clear();
  attempt_ = 0;
  score_ = 0;
  NewQuestionOrder();
  energy_ = 0;
  charging_ = false;
  SetButtons(true);
  shot_down_.fill(false);
  view_.RepaintScreen();
}

// BeginPlay does not reset the fleet's step and drops itself; it relies on the zeros set here. Rnd
// truncates, so a draw of 0.5 over five rows gives 2.5 and picks row 2.
void PlayStage::NewQuestionOrder() {
  fleet_drops_ = 0;
  fleet_step_ = 0;
  score_ = 0;
  question_no_ = 0;
  random_.SeedFromClock();
  question_order_ = kQuestionOrders[Rnd(kOrderRows)];
}

void PlayStage::FillBackground(int layer, int block) {
  for (int y = 0; y < 8; ++y) {
    // A block is 32 tiles, four rows of eight, laid twice down the map. For block 2 the cell x =
    // 3, y = 5 gets tile 3 + 8 * (8 + 1) = 75.
    for (int x = 0; x < 8; ++x) field_.SetBG(layer, x, y, x + 8 * (4 * block + y % 4));
  }
}

// SPACEX.BMP and Beam2.BMP hold five level groups (0 to 4). With 20 levels the formulas reach
// exactly group 4; grades with fewer levels (8 for grade 1) would run past the sheets, so the
// group is held at the last one.
constexpr int kLastLevelGroup = 4;

// A quarter of the grade's levels, the size of a level group; at least one level, so that a
// grade of fewer than eight levels still divides.
int PlayStage::LevelsPerGroup(int levels) { return std::max(1, levels / 4); }

int PlayStage::BackgroundBlock(int level) const {
  // LevelNum() is the highest level index, so 20 levels give 19 and a group of four. Level 0 gives
  // 1 / 4 - 1 = -1, raised to 0; level 7 gives 1 and level 19 gives 4.
  return std::clamp((level + 1) / LevelsPerGroup(records_.LevelNum()) - 1, 0, kLastLevelGroup);
}

void PlayStage::SetButtons(bool on) {
  buttons_enabled_ = on;
  view_.SetButtonsEnabled(on);
}

// ---------------------------------------------------------------------------------------------
// Timers

void PlayStage::Timer1Tick() {
  // Closing is tested first because energy_ is still above zero when the last level is cleared.
  // energy_ is also the charge counter: ChargingStep takes it from 1 to 11, and the tick that
  // finds 11 starts play and sets it to the ten units play begins with.
  if (ending_tick_ != 0) {
    ClosingStep();
  } else if (energy_ != 0) {
    SetObj(ObjMember::kYOBJSrcPos, kShip, 0);
    if (charging_ && energy_ < 11) {
      ChargingStep();
    } else if (charging_) {
      BeginPlay();
      view_.RepaintScreen();
      view_.PlaySound(23, SoundMode::kAsync);
      charging_ = false;
      energy_ = 10;
    } else {
      PlayingStep();
    }
  } else {
    IdleStep();
  }
}

void PlayStage::Timer2Tick() {
  field_.SetXScrollPos(0, (field_.XScrollPos(0) + 1) % 320);
  if (miss_mark_ticks_ > 0 && --miss_mark_ticks_ == 0) HideObj(kMissMark);
}

void PlayStage::HideMissMark() {
  miss_mark_ticks_ = 0;
  HideObj(kMissMark);
}

// Drifts everything right and up by random amounts and brings it back at the left or bottom once
// it leaves. Kanji i moves an extra 20 * i pixels a tick, so the higher numbers cross faster.
void PlayStage::IdleStep() {
  view_.SetTimer1(100);
  view_.SetTimer2(100);
  SetObj(ObjMember::kYOBJSrcPos, kShip, Obj(ObjMember::kYOBJSrcPos, kShip) == 0 ? 150 : 0);
  random_.SeedFromClock();
  const int w = field_.Width(), h = field_.Height();
  int x = Obj(ObjMember::kXOBJPos, kShip) + Rnd(10);
  if (x > w) x = 10;
  SetObj(ObjMember::kXOBJPos, kShip, x);
  int y = Obj(ObjMember::kYOBJPos, kShip) - Rnd(10);
  // After Load the ship is at y = -55, so the first idle tick already takes this branch and puts
  // it at 374 in a field 384 high.
  if (y < -50) y = h - 10;
  SetObj(ObjMember::kYOBJPos, kShip, y);
  for (int i = 0; i < 10; ++i) {
    int ox = Obj(ObjMember::kXOBJPos, i) + 20 * i + Rnd(40);
    if (ox > w) ox = 10 + Rnd(30);
    SetObj(ObjMember::kXOBJPos, i, ox);
    int oy = Obj(ObjMember::kYOBJPos, i) - Rnd(50);
    if (oy < -20) oy = h + Rnd(30);
    SetObj(ObjMember::kYOBJPos, i, oy);
  }
}

void PlayStage::StartGame() {
  SetObj(ObjMember::kYOBJSrcPos, kShip, 0);
  SetObj(ObjMember::kXOBJPos, kShip, kShipStartX);
  SetObj(ObjMember::kYOBJPos, kShip, field_.Height() - 55);
  for (int i = 0; i < 10; ++i) HideObj(i);
  HideMissMark();
  field_.Refresh();
  // Beam pictures by level group: a quarter of the grade's levels each.
  const int g = std::min((records_.CurrentLevel() + 1) / LevelsPerGroup(records_.LevelNum() + 1),
                         kLastLevelGroup);
  // Both beams are cut from one bitmap in strips 7 pixels wide. Groups 0 to 4 put the ship's beam
  // at 28, 28, 35, 42, 49 and the enemy's at 0, 0, 7, 14, 21.
  SetObj(ObjMember::kXOBJSrcPos, kShipBeam, g >= 2 ? 7 * g + 21 : 28);
  SetObj(ObjMember::kXOBJSrcPos, kEnemyBeam, g >= 1 ? 7 * g - 7 : 0);
  view_.DrawScorePanel(0);
  charging_ = true;
  energy_ = 1;
  SetButtons(false);
  view_.MovePointerToCorner();
  view_.RepaintScreen();
  view_.SetTimer2(150);
}

void PlayStage::ChargingStep() {
  view_.SetTimer1(200);
  view_.FillEnergyBar(kBarLeft, kBarLeft + kUnitWidth * energy_, kGreen);
  view_.PlaySound(20, SoundMode::kAsync);
  // The tenth tick replaces the 200 set above with the playing interval, which therefore already
  // times the wait before BeginPlay.
  if (energy_++ == 10) view_.SetTimer1(records_.KanjiInterval());
}

void PlayStage::BeginPlay() {
  ShowAsked();
  // The arrow keys also move the ship while charging, so column and x are set back together; the
  // hit tests read the column and the drawing reads x.
  ship_column_ = 7;
  SetObj(ObjMember::kXOBJPos, kShip, kShipStartX);
  fleet_heading_ = Heading::kRight;
  const int level = records_.CurrentLevel();
  for (int i = 0; i < 10; ++i) {
    SetObj(ObjMember::kIdxOBJBitmap, i, 0);
    SetObj(ObjMember::kNOBJTransparentIndex, i, -1);
    SetObj(ObjMember::kXOBJSize, i, 32);
    SetObj(ObjMember::kXOBJSrcPos, i, 35 * i);
    // Each level has its own strip of the sheet. The 50 pixels above level 0 hold shared pictures
    // such as the flash and the miss mark.
    SetObj(ObjMember::kYOBJSrcPos, i, 50 * level + 50);
    SetObj(ObjMember::kXOBJPos, i, 35 * i + 10);
    SetObj(ObjMember::kYOBJPos, i, 5);
  }
  // Grade 1's ninth level has taller pictures and drops less.
  const bool tall = records_.Grade() == 1 && level == 8;
  for (int i = 0; i < 10; ++i) SetObj(ObjMember::kYOBJSize, i, tall ? 74 : 50);
  // After four drops of 68, a picture 50 high ends at 5 + 272 + 50 = 327, just above the ship at
  // 329. One 74 high would reach 351, so it drops by 58 and ends at 5 + 232 + 74 = 311.
  fleet_drop_height_ = tall ? 58 : 68;
  FillBackground(0, BackgroundBlock(level));
}

void PlayStage::ShowAsked() { view_.ShowQuestion(questions_.At(records_.CurrentLevel(), asked())); }

void PlayStage::PlayingStep() {
  view_.PlaySound(20, SoundMode::kWaitIfIdle);
  // Ram has already reset the stage when this is false, so going on would let the enemy fire in
  // the idle screen.
  if (!FleetStep()) return;
  EnemyFire();
}

// Shot-down kanji move too, which keeps kanji i in column i + fleet_step_ and all ten at one
// height.
void PlayStage::MoveFleet(int dx, int dy) {
  for (int i = 0; i < 10; ++i) {
    if (dx != 0) SetObj(ObjMember::kXOBJPos, i, Obj(ObjMember::kXOBJPos, i) + dx);
    if (dy != 0) SetObj(ObjMember::kYOBJPos, i, Obj(ObjMember::kYOBJPos, i) + dy);
  }
}

// False when the fleet rammed the ship.
bool PlayStage::FleetStep() {
  // The step stays within 0 to 5 during play. A sweep is five sideways moves and one drop; a drop
  // leaves the step as it was, and fleet_just_dropped_ makes the next tick turn and move at once.
  // Drops come on ticks 6, 12, 18 and 24; tick 30 finds the fleet at the right edge with four
  // drops done, and it rams.
  const int s = fleet_step_;
  if (fleet_heading_ == Heading::kRight) {
    fleet_step_ = s + 1;
    if (s != 5) {
      MoveFleet(kColumnWidth, 0);
    } else if (fleet_just_dropped_) {
      fleet_heading_ = Heading::kLeft;
      fleet_step_ = 4;
      MoveFleet(-kColumnWidth, 0);
      fleet_just_dropped_ = false;
    } else if (fleet_drops_ == 4) {
      Ram();
      return false;
    } else {
      MoveFleet(0, fleet_drop_height_);
      fleet_just_dropped_ = true;
      ++fleet_drops_;
      fleet_step_ = 5;
    }
  } else {
    fleet_step_ = s - 1;
    if (s != 0) {
      MoveFleet(-kColumnWidth, 0);
    } else if (fleet_just_dropped_) {
      fleet_heading_ = Heading::kRight;
      fleet_step_ = 1;
      MoveFleet(kColumnWidth, 0);
      fleet_just_dropped_ = false;
    } else {
      MoveFleet(0, fleet_drop_height_);
      fleet_just_dropped_ = true;
      ++fleet_drops_;
      fleet_step_ = 0;
    }
  }
  return true;
}

std::string PlayStage::LossTitle() const { return "がんばれ！ " + records_.PlayerName(); }

void PlayStage::Ram() {
  MoveFleet(0, fleet_drop_height_);
  SetObj(ObjMember::kYOBJSrcPos, kShip, 100);
  for (int i = 0; i < 10; ++i) HideObj(i);
  HideMissMark();
  HideObj(kFlash);
  FillBackground(0, 4);
  field_.Refresh();
  view_.PlaySound(21, SoundMode::kAsync);
  view_.ClearQuestionPanel(true);
  records_.FlushShots();
  view_.MessageBox("てきに体当たりでげきついされました!!\nもういちど、ちょうせんしよう！",
                   MsgBoxIcon::kStop, LossTitle());
  FillBackground(0, BackgroundBlock(records_.CurrentLevel()));
  SetObj(ObjMember::kYOBJSrcPos, kShip, 0);
  ResetStage();
}

void PlayStage::EnemyFire() {
  random_.SeedFromClock();
  const int s = Rnd(9);  // the last kanji never fires
  // Drawing a kanji that is already shot down uses up the enemy's turn. The flash is hidden
  // because it can remain from an earlier shot.
  if (shot_down_[s]) {
    HideObj(kFlash);
    field_.Refresh();
    return;
  }
  const int kx = Obj(ObjMember::kXOBJPos, s), ky = Obj(ObjMember::kYOBJPos, s);
  SetObj(ObjMember::kXOBJPos, kEnemyBeam, kx + 12);
  SetObj(ObjMember::kYOBJPos, kEnemyBeam, ky + 51);
  SetObj(ObjMember::kXOBJSize, kEnemyBeam, 7);
  // The beam starts 51 below the kanji's top but takes its length from that top, so it ends 51
  // below the ship's top and covers the ship. With ky at 5 and the ship at 329 it runs from 56 to
  // 380.
  SetObj(ObjMember::kYOBJSize, kEnemyBeam, Obj(ObjMember::kYOBJPos, kShip) - ky);
  SetObj(ObjMember::kXOBJSrcPos, kFlash, 70);
  SetObj(ObjMember::kXOBJPos, kFlash, kx);
  SetObj(ObjMember::kYOBJPos, kFlash, ky);
  SetObj(ObjMember::kYOBJSize, kFlash, 24);
  field_.Refresh();
  HideObj(kEnemyBeam);
  field_.Refresh();
  if (ship_column_ == s + fleet_step_) {
    SetObj(ObjMember::kYOBJSrcPos, kShip, 50);
    field_.Refresh();
    view_.PlaySound(17, SoundMode::kWait);
    SetObj(ObjMember::kYOBJSrcPos, kShip, 0);
    field_.Refresh();
    if (energy_ > 0) --energy_;
    // At zero this resets the stage, so code added after it cannot assume that play goes on.
    UpdateEnergy();
  }
}

// ---------------------------------------------------------------------------------------------
// Shots

void PlayStage::Shot() {
  view_.PlaySound(18, SoundMode::kAsync);
  const int t = asked();
  const bool hit = ship_column_ == t + fleet_step_;
  // Logged before Hit or Miss, since both can flush the log and reset the stage. Hit also marks
  // the kanji as shot down, which would make RecordShot take its place for an empty one.
  RecordShot(t, hit);
  if (hit) {
    Hit(t);
  } else {
    Miss(t);
  }
}

// The teacher's log: which kanji the pupil took for the asked one.
void PlayStage::RecordShot(int t, bool hit) {
  const int level = records_.CurrentLevel();
  // Turns the column rule round: column 9 at step 3 is kanji 6, while column 2 at step 5 gives -3,
  // where no kanji stands. Empty and shot-down places are logged as an empty string.
  const int under = ship_column_ - fleet_step_;
  const bool alive = under >= 0 && under < 10 && !shot_down_[under];
  records_.RecordShot(level, questions_.At(level, t).Kanji,
                      alive ? questions_.At(level, under).Kanji : std::string(), ++attempt_, hit);
  if (hit) attempt_ = 0;
}

void PlayStage::Hit(int t) {
  shot_down_[t] = true;
  const int kx = Obj(ObjMember::kXOBJPos, t), ky = Obj(ObjMember::kYOBJPos, t);
  const int ship_y = Obj(ObjMember::kYOBJPos, kShip);
  // In column c the ship, 60 wide from 35 * c - 4, and the kanji, 32 wide from 35 * c + 10, share
  // the centre 35 * c + 26. Adding 27 puts the 7-pixel beam on that line.
  SetObj(ObjMember::kXOBJPos, kShipBeam, Obj(ObjMember::kXOBJPos, kShip) + 27);
  SetObj(ObjMember::kYOBJPos, kShipBeam, ky + 30);
  SetObj(ObjMember::kYOBJSize, kShipBeam, ship_y - ky - 28);
  SetObj(ObjMember::kXOBJSrcPos, kFlash, 35);
  SetObj(ObjMember::kXOBJPos, kFlash, kx);
  SetObj(ObjMember::kYOBJPos, kFlash, ky);
  SetObj(ObjMember::kYOBJSize, kFlash, 24);
  field_.Refresh();
  HideObj(kShipBeam);
  field_.Refresh();
  SetObj(ObjMember::kXOBJPos, kBlast, kx - 9);
  SetObj(ObjMember::kYOBJPos, kBlast, ky + 16);
  SetObj(ObjMember::kYOBJSize, kBlast, 40);
  HideObj(kFlash);
  // The sheet's top strip is 50 high. A picture left at 74 would show part of level 0's kanji
  // below it once its source moves there.
  SetObj(ObjMember::kYOBJSize, t, 50);
  SetObj(ObjMember::kXOBJSrcPos, t, 35);
  SetObj(ObjMember::kYOBJSrcPos, t, 0);
  field_.Refresh();
  view_.PlaySound(17, SoundMode::kWait);
  HideObj(kBlast);
  SetObj(ObjMember::kXOBJSrcPos, t, 0);
  score_ += drop_points_[fleet_drops_];
  view_.DrawScorePanel(score_);
  // The ninth hit leaves one kanji, which then moves at its own interval. The count is 9 after
  // this line for that hit, and 10 after the last one, which clears the level.
  if (question_no_++ == 8) view_.SetTimer1(records_.LastKanjiInterval());
  if (question_no_ < 10) {
    view_.ClearQuestionPanel(false);
    ShowAsked();
  } else {
    LevelCleared();
  }
}

void PlayStage::Miss(int t) {
  const int ship_y = Obj(ObjMember::kYOBJPos, kShip);
  SetObj(ObjMember::kXOBJPos, kShipBeam, Obj(ObjMember::kXOBJPos, kShip) + 27);
  SetObj(ObjMember::kYOBJPos, kShipBeam, 3);
  SetObj(ObjMember::kYOBJSize, kShipBeam, ship_y - 3);
  field_.Refresh();
  HideObj(kShipBeam);
  // The pupil sees where the shot went wrong: a cross over the kanji of the ship's column (or
  // the empty place there), for a few ticks of the background.
  SetupObj(kMissMark, 0, 32, 50, kMissMarkSourceX, 0, kColumnWidth * ship_column_ + 10,
           Obj(ObjMember::kYOBJPos, 0));
  // The mark is an object of its own and does not move with the fleet. Object 0 can give its y
  // even when shot down, as the fleet shares one height.
  miss_mark_ticks_ = kMissMarkTicks;
  field_.Refresh();
  // A miss costs half of what a hit would earn at this height: 50 before the first drop, 30 after
  // the fourth.
  score_ = std::max(0, score_ - drop_points_[fleet_drops_] / 2);
  view_.DrawScorePanel(score_);
  const QuestionEntry& q = questions_.At(records_.CurrentLevel(), t);
  // Comparing with the last entry is enough: within a level the question changes on a hit, so
  // misses at one kanji come in a row.
  if (weak_list_.empty() || weak_list_.back().kanji != q.Kanji) {
    weak_list_.push_back({q.Kanji, q.Reading});
  }
  --energy_;
  UpdateEnergy();
}

void PlayStage::UpdateEnergy() {
  if (energy_ > 0) {
    // Red covers the spent units from the right: with 7 left it runs from 565 + 42 = 607 to 625.
    view_.FillEnergyBar(kBarLeft + kUnitWidth * energy_, kBarRight, kRed);
    return;
  }
  view_.ClearQuestionPanel(true);
  for (int i = 0; i < 10; ++i) HideObj(i);
  HideMissMark();
  HideObj(kFlash);
  field_.Refresh();
  records_.FlushShots();
  view_.MessageBox("エネルギーがなくなりました\nもういちど、ちょうせんしよう！", MsgBoxIcon::kStop,
                   LossTitle());
  ResetStage();
}

// ---------------------------------------------------------------------------------------------
// End of a level

void PlayStage::LevelCleared() {
  view_.ClearQuestionPanel(true);
  for (int i = 0; i < 10; ++i) HideObj(i);
  HideMissMark();
  field_.Refresh();
  records_.FlushShots();

  const int level = records_.CurrentLevel();
  if (score_ > records_.PlayerBest(level)) records_.SetPlayerBest(level, score_);
  switch (records_.OfferHiScore(level, score_, records_.PlayerName())) {
    case StageRecords::HiScoreResult::kNewChampion:
      view_.PlaySound(22, SoundMode::kAsync);
      view_.MessageBox("あなたがこの面の新チャンピオンです\n　やった！ハイスコアだ　 ＼(^o^)／",
                       MsgBoxIcon::kInformation, "新チャンピオン誕生");
      break;
    case StageRecords::HiScoreResult::kTied:
      view_.PlaySound(22, SoundMode::kAsync);
      view_.MessageBox("チャンピオンのへんこうはありません\n　　ハイスコアにならびました！",
                       MsgBoxIcon::kInformation, "目ざせ新記録");
      break;
    case StageRecords::HiScoreResult::kBelow:
      break;
  }

  question_no_ = 0;
  const int next = level + 1;
  records_.SetCurrentLevel(next);
  // Replaying an earlier level must not lower the level the player has reached.
  if (records_.PlayerLevel() < next) records_.SetPlayerLevel(next);

  // The last level goes to the closing without ResetStage or the weak list. energy_ keeps its
  // value, and ending_tick_ takes over the choice of step.
  if (next > records_.LevelNum()) {
    BeginClosing();
    return;
  }
  view_.MessageBox("ﾚﾍﾞﾙ " + std::to_string(next) +
                       "をクリアしました\nレベルが上がりました\nつぎの面にすすみます",
                   MsgBoxIcon::kInformation, "レベルアップだ！");
  if (!weak_list_.empty()) {
    std::string text = "にが手なかん字はふくしゅうしよう！\n\n";
    std::vector<std::string> kanji;
    for (const WeakEntry& w : weak_list_) {
      text += w.kanji + " → " + w.reading + "\n";
      kanji.push_back(w.kanji);
    }
    view_.MessageBoxWithLarge(text, MsgBoxIcon::kInformation, "今の面のにが手なかん字", kanji);
  }
  ResetStage();
}

void PlayStage::BeginClosing() {
  view_.PlaySound(23, SoundMode::kAsync);
  ending_tick_ = 1;
  view_.SetTimer1(100);
  SetButtons(false);
  SetObj(ObjMember::kXOBJPos, kShip, kShipStartX);
  SetObj(ObjMember::kYOBJPos, kShip, field_.Height() - 40);
  view_.PrepareNamePlate(records_.PlayerName());
  field_.LoadOBJBitmap(archive_.FileName("Medal2.BMP"), kMedal);
  // At 241 - 71 = 170 the medal, 201 wide, is centred under the ship. Its top starts at 344 + 43 =
  // 387, below a field 384 high, so it rises into view behind the ship.
  SetupObj(kMedal, kMedal, 201, 220, 0, 0, Obj(ObjMember::kXOBJPos, kShip) - 71,
           Obj(ObjMember::kYOBJPos, kShip) + 43);
  field_.Refresh();
}

void PlayStage::ClosingStep() {
  // BeginClosing set 1, so the first step sees 2. Ticks 2 to 63 lift ship and medal 62 times by 5,
  // taking the ship from 344 to 34; the name plate follows at 64 and the button at 65.
  ++ending_tick_;
  SetObj(ObjMember::kYOBJSrcPos, kShip, Obj(ObjMember::kYOBJSrcPos, kShip) == 0 ? 150 : 0);
  if (ending_tick_ <= 63) {
    const int y = Obj(ObjMember::kYOBJPos, kShip) - 5;
    SetObj(ObjMember::kYOBJPos, kShip, y);
    SetObj(ObjMember::kYOBJPos, kMedal, y + 43);
  }
  if (ending_tick_ == 64) {
    view_.PlaySound(22, SoundMode::kAsync);
    view_.ShowNamePlate();
  }
  if (ending_tick_ == 65) {
    view_.DrawButtonFace(ButtonLook::kNormal, 0);
    view_.PresentOkButton();
    view_.SetTimer2(250);
  }
  // Held at 66 so that the steps for 64 and 65 run once while the ship's picture goes on
  // alternating.
  if (ending_tick_ > 65) ending_tick_ = 66;
}

void PlayStage::OkClicked() {
  view_.PlaySound(16, SoundMode::kAsync);
  view_.BackToOpening();
}

// ---------------------------------------------------------------------------------------------
// Keys and buttons

bool PlayStage::KeyDown(int key_code, int shift) {
  constexpr int kShiftBit = 1;
  switch (key_code) {
    case kKeyTab:
      if (shift == 0) MoveSelection(true);
      if (shift == kShiftBit) MoveSelection(false);
      return true;
    case kKeyUp:
      MoveSelection(false);
      return true;
    case kKeyDown:
      MoveSelection(true);
      return true;
    case kKeyEnter:
      // While the buttons are off, Enter goes on to the screen's default button.
      if (!buttons_enabled_) return false;
      PressSelected();
      return true;
    case kKeyShift:
    case kKeyCtrl:
      // The buttons are off from StartGame until the stage is reset. With charging and closing
      // ruled out, what remains is play, where energy_ is above zero and Miss can take a unit.
      if (!buttons_enabled_ && !charging_ && ending_tick_ == 0) Shot();
      return true;
    case kKeyLeft:
      MoveShip(-1);
      return true;
    case kKeyRight:
      MoveShip(1);
      return true;
    default:
      return false;
  }
}

void PlayStage::MoveSelection(bool next) {
  view_.DrawButtonFace(ButtonLook::kNormal, selected_button_);
  // Adding the count before taking one away keeps the remainder from going negative: back from 0
  // gives (0 + 5 - 1) % 5 = 4.
  selected_button_ = next ? (selected_button_ + 1) % kOrderOfButtons
                          : (selected_button_ + kOrderOfButtons - 1) % kOrderOfButtons;
  view_.DrawButtonFace(ButtonLook::kLitLamp, selected_button_);
}

void PlayStage::PressSelected() {
  view_.PlaySound(16, SoundMode::kAsync);
  view_.DrawButtonFace(ButtonLook::kPressed, selected_button_);
  // Painted while the pressed face is drawn, so that the press shows before the face changes back.
  view_.RepaintScreen();
  view_.DrawButtonFace(ButtonLook::kNormal, selected_button_);
  view_.DrawButtonFace(ButtonLook::kLitLamp, selected_button_);
  view_.RepaintScreen();
  DoButton(selected_button_);
}

void PlayStage::MoveShip(int delta) {
  const int column = ship_column_ + delta;
  if (column < 0 || column > kLastColumn) return;
  ship_column_ = column;
  SetObj(ObjMember::kXOBJPos, kShip, kColumnWidth * ship_column_ - 4);
  field_.Refresh();
}

void PlayStage::ButtonMouseDown(int button) {
  view_.PlaySound(16, SoundMode::kAsync);
  if (selected_button_ != button) view_.DrawButtonFace(ButtonLook::kNormal, selected_button_);
  view_.DrawButtonFace(ButtonLook::kPressed, button);
  // Records that the button is drawn pressed, not that the mouse is held: dragging out clears it
  // and dragging back in sets it again.
  button_down_[button] = true;
  selected_button_ = button;
  view_.RepaintScreen();
}

namespace {
bool InsideButton(int x, int y) { return x >= 0 && x < 64 && y >= 0 && y < 24; }
}  // namespace

void PlayStage::ButtonMouseMove(int button, int buttons_held, int x, int y) {
  ButtonPointerMove(button, buttons_held, InsideButton(x, y));
}

void PlayStage::ButtonPointerMove(int button, int buttons_held, bool inside) {
  constexpr int kLeftButton = 1;
  // An exact match, so a drag with a second mouse button held changes nothing.
  if (buttons_held != kLeftButton) return;
  if (inside && !button_down_[button]) {
    view_.DrawButtonFace(ButtonLook::kPressed, button);
    button_down_[button] = true;
  } else if (!inside && button_down_[button]) {
    button_down_[button] = false;
    view_.DrawButtonFace(ButtonLook::kNormal, button);
    view_.DrawButtonFace(ButtonLook::kLitLamp, button);
  }
}

void PlayStage::ButtonMouseUp(int button, int x, int y) {
  ButtonRelease(button, InsideButton(x, y));
}

void PlayStage::ButtonRelease(int button, bool inside) {
  if (button_down_[button]) {
    button_down_[button] = false;
    view_.DrawButtonFace(ButtonLook::kNormal, button);
    view_.DrawButtonFace(ButtonLook::kLitLamp, button);
    view_.RepaintScreen();
  }
  // Where the pointer is released decides whether the button acts. The face and flag are put back
  // first because the action may start the game or leave the screen.
  if (inside) DoButton(button);
}

void PlayStage::DoButton(int button) {
  switch (button) {
    case 0:
      StartGame();
      break;
    case 1:
      view_.OpenSpeedSettings();
      break;
    case 2:
      view_.SendHelpKey();
      break;
    case 3:
      view_.GoToPlayerSelect();
      break;
    case 4:
      view_.EndProgram();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// State

PlayStage::Mode PlayStage::mode() const {
  // Follows the order of Timer1Tick: energy_ is above zero in closing and charging as well, so
  // both are tested before play.
  if (ending_tick_ != 0) return Mode::kClosing;
  if (charging_) return Mode::kCharging;
  if (energy_ != 0) return Mode::kPlaying;
  return Mode::kIdle;
}

const char* PlayStage::ModeName(Mode mode) {
  switch (mode) {
    case Mode::kIdle:
      return "idle";
    case Mode::kCharging:
      return "charging";
    case Mode::kPlaying:
      return "playing";
    case Mode::kClosing:
      return "closing";
  }
  return "idle";
}

void PlayStage::DumpState(StateWriter& out) const {
  out.Put("screen", "PlayRoom");
  out.Put("state", ModeName(mode()));
  out.Put("ShipColumn", ship_column_);
  out.Put("FleetStep", fleet_step_);
  out.Put("FleetHeading", fleet_heading_ == Heading::kRight ? "right" : "left");
  out.Put("FleetDrops", fleet_drops_);
  out.Put("QuestionNo", question_no_);
  out.Put("Asked", asked());
  out.Put("Score", score_);
  out.Put("Energy", energy_);
  std::string shot;
  // One digit for each kanji in fleet order: 0100000000 means that kanji 1 is down.
  for (bool b : shot_down_) shot += b ? '1' : '0';
  out.Put("ShotDown", shot);
  std::string weak;
  for (const WeakEntry& w : weak_list_) weak += w.kanji;
  out.PutText("WeakList", weak);
  out.Put("EndingTick", ending_tick_);
  out.Put("SelectedButton", selected_button_);
  out.Put("CurrentLevel", records_.CurrentLevel());
}

}  // namespace zbx
