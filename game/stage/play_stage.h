#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/stage/overlay_field.h"
#include "game/stage/question_set.h"
#include "game/stage/stage_records.h"
#include "game/stage/stage_view.h"
#include "shell/random/random_source.h"
#include "shell/window/state_writer.h"

namespace zbx {

// The play of a level: set-up of the field, the game loop on the two timers, the pupil's
// keys and buttons, and the end of a level. Everything it shows goes through the field, the
// view and the records it is given, so it runs the same on the screen and in tests.
class PlayStage {
 public:
  enum class Heading { kRight, kLeft };
  enum class Mode { kIdle, kCharging, kPlaying, kClosing };
  struct WeakEntry {
    std::string kanji;
    std::string reading;
  };

  static constexpr int kOrderRows = 5;
  static const std::array<std::array<int, 10>, kOrderRows> kQuestionOrders;

  // Key codes the play screen answers.
  static constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyShift = 16, kKeyCtrl = 17;
  static constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

  using QuestionLoader = std::function<QuestionSet()>;

  PlayStage(OverlayField& field, ArchiveFiles& archive, StageView& view, StageRecords& records,
            RandomSource& random, QuestionLoader load_questions, std::string kanji_sheet_path);

  // The screen's load: state, panels, ResetStage and the field's scene.
  void Load();

  void Timer1Tick();
  void Timer2Tick();

  // A key seen by the screen; false when the key should go on to the screen's controls.
  bool KeyDown(int key_code, int shift);
  // Mouse on button i: position relative to the button, buttons held for a move.
  void ButtonMouseDown(int button);
  void ButtonMouseMove(int button, int buttons_held, int x, int y);
  void ButtonMouseUp(int button, int x, int y);
  // The same with the pointer already judged inside or outside: the label under a button
  // answers as the button does.
  void ButtonPointerMove(int button, int buttons_held, bool inside);
  void ButtonRelease(int button, bool inside);
  void DoButton(int button);
  // Click of the button of the closing animation.
  void OkClicked();

  // Steps named by the game's rules, public for the screen and for tests.
  void ResetStage();
  void NewQuestionOrder();
  void StartGame();
  void FillBackground(int layer, int block);
  static int LevelsPerGroup(int levels);
  int BackgroundBlock(int level) const;

  Mode mode() const;
  static const char* ModeName(Mode mode);
  // The screen's state lines for the runner's `state` command.
  void DumpState(StateWriter& out) const;

  // Read access for the screen and tests.
  const std::array<int, 10>& question_order() const { return question_order_; }
  int question_no() const { return question_no_; }
  int asked() const { return question_order_[question_no_ < 10 ? question_no_ : 9]; }
  int ship_column() const { return ship_column_; }
  int fleet_step() const { return fleet_step_; }
  Heading fleet_heading() const { return fleet_heading_; }
  bool fleet_just_dropped() const { return fleet_just_dropped_; }
  int fleet_drops() const { return fleet_drops_; }
  int fleet_drop_height() const { return fleet_drop_height_; }
  int score() const { return score_; }
  int energy() const { return energy_; }
  bool charging() const { return charging_; }
  const std::array<bool, 10>& shot_down() const { return shot_down_; }
  const std::vector<WeakEntry>& weak_list() const { return weak_list_; }
  int selected_button() const { return selected_button_; }
  const std::array<bool, 5>& button_down() const { return button_down_; }
  int ending_tick() const { return ending_tick_; }
  bool buttons_enabled() const { return buttons_enabled_; }
  const QuestionSet& questions() const { return questions_; }

 private:
  static constexpr int kShip = 10, kShipBeam = 11, kEnemyBeam = 12, kBlast = 13, kFlash = 14,
                       kMedal = 15, kMissMark = 16;

  int32_t Obj(ObjMember m, int obj) { return field_.Get(m, obj); }
  void SetObj(ObjMember m, int obj, int32_t v) { field_.Set(m, obj, v); }
  void HideObj(int obj) { SetObj(ObjMember::kYOBJSize, obj, 0); }
  void SetupObj(int obj, int slot, int w, int h, int src_x, int src_y, int x, int y);
  int Rnd(int n) { return static_cast<int>(random_.NextUniform() * n); }
  void SetButtons(bool on);

  void BuildScene();
  void IdleStep();
  void ChargingStep();
  void BeginPlay();
  void PlayingStep();
  bool FleetStep();
  void MoveFleet(int dx, int dy);
  void Ram();
  void EnemyFire();
  void Shot();
  void RecordShot(int t, bool hit);
  void Hit(int t);
  void Miss(int t);
  void UpdateEnergy();
  void HideMissMark();
  void ShowAsked();
  void LevelCleared();
  void BeginClosing();
  void ClosingStep();
  void MoveSelection(bool next);
  void PressSelected();
  void MoveShip(int delta);
  std::string LossTitle() const;

  OverlayField& field_;
  ArchiveFiles& archive_;
  StageView& view_;
  StageRecords& records_;
  RandomSource& random_;
  QuestionLoader load_questions_;
  std::string kanji_sheet_path_;
  QuestionSet questions_;

  std::array<int, 10> question_order_{};
  int question_no_ = 0;
  int ship_column_ = 7;
  int fleet_step_ = 0;
  Heading fleet_heading_ = Heading::kRight;
  bool fleet_just_dropped_ = false;
  int fleet_drops_ = 0;
  int fleet_drop_height_ = 68;
  std::array<int, 5> drop_points_{};
  int score_ = 0;
  int energy_ = 0;
  bool charging_ = false;
  std::array<bool, 10> shot_down_{};
  std::vector<WeakEntry> weak_list_;
  int attempt_ = 0;  // shots at the asked kanji so far
  int selected_button_ = 0;
  std::array<bool, 5> button_down_{};
  int ending_tick_ = 0;
  bool buttons_enabled_ = true;
  int miss_mark_ticks_ = 0;  // background ticks until the miss mark goes
};

}  // namespace zbx
