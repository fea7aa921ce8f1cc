#pragma once

#include <array>
#include <cstdint>

#include "game/core/game_context.h"
#include "shell/controls/image_control.h"
#include "shell/controls/label.h"
#include "shell/controls/picture_box.h"
#include "shell/window/timer.h"
#include "shell/window/window.h"

namespace zbx {

// The opening screen `Opening`: the program's home. Its load is the start-up sequence; it
// shows the animated title, the six grade buttons, the two main buttons and three commands,
// all reachable with the mouse and with the keyboard, and stays loaded until the program ends.
class Opening : public Window {
 public:
  // Button rows of the keyboard model.
  enum Row : int16_t { kMainRow = 0, kCommandRow = 1, kGradeRow = 2 };
  // Looks of DrawButtonState.
  enum Look : int { kRaised = 0, kPressed = 1, kMarkerOff = 2, kMarkerOn = 3 };

  Opening(Ui& ui, GameContext& game);

  void OnLoad() override;  // StartUp
  void OnActivate() override;
  void OnGotFocus() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnMouseMove(const MouseEvent& e) override;
  void OnQueryUnload(UnloadMode mode, bool* cancel) override;  // ShutDown
  // The screen's own lines for the runner's `state` command (shown whichever window is active).
  void DumpOpening(StateWriter& out) const;

  void StartUp();
  void SelectGrade(int index);
  void LoadGradeSettings();
  [[noreturn]] void ShutDown();
  void DrawButtonState(int row, int look, int index);
  void DrawTitle();
  void StartMainAction();
  void RunCommand();

  int16_t row_selection(int row) const { return RowSelection[static_cast<size_t>(row)]; }
  bool main_button_enabled(int i) const { return MainSw[static_cast<size_t>(i)].enabled(); }
  Point sprite_pos() const { return {SpriteX, SpriteY}; }
  const Timer& timer() const { return Timer1; }

 private:
  // Start-up pieces.
  bool CheckInstallation();
  void TakeOverDisplay();
  void LoadPictures();
  void ReadInstalledGrades();
  void TellNoGradeAndEnd();
  int FirstInstalledGrade() const;
  void RemoveAbandonedTempFiles();
  // Drawing at start.
  void DrawScreen();
  void DrawBackground();
  void DrawPanel(int top, int height);
  void FillPanel(int top, int height, int source_y, int first_strip, int last_strip);
  void DrawGradeFrame();
  void DrawMainButton(int i);
  void DrawMainCaption(int i);
  void DrawCommandButton(int i);
  void DrawEmblem(int index, int column);
  void DrawEmblems();
  void SaveSpriteBackground();
  // Grade choice as a release inside a grade button or Enter on the grade row.
  void ChooseGrade(int index);
  void ShowMainButton0(bool enabled);
  // Animation.
  void Tick();
  int Step();
  // Input.
  void WireButtons();
  void MainDown(int i);
  void MainMove(int i, const MouseEvent& e);
  void MainUp(int i, const MouseEvent& e);
  void ComDown(int i);
  void ComMove(int i, const MouseEvent& e);
  void ComUp(int i, const MouseEvent& e);
  // The grade button and the emblem above it answer alike; `hit` is the one pressed.
  void GradeDown(int i);
  void GradeMove(int i, const Control& hit, const MouseEvent& e);
  void GradeUp(int i, const Control& hit, const MouseEvent& e);
  bool GradeIsCurrent(int i) const;
  bool GradeUsable(int i) const;
  void MoveFocus(int16_t row);
  void MoveMarker(int direction);
  void PressEnter();
  void Activated();

  Rect ButtonRect(int row, int index) const;

  GameContext& game_;
  GameState& gs_;

  PictureBox ShugoPic;
  PictureBox PanelBasePic;
  PictureBox GakunenDisp;
  PictureBox MaskBmp;
  PictureBox DispBmp;
  PictureBox SaveBmp;
  Label DummyLabel;
  std::array<ImageControl, 6> GakunenSw;
  // Hot spots over the emblems: pupils click the big ball rather than the lamp below it.
  std::array<ImageControl, 6> grade_balls_;
  std::array<ImageControl, 2> MainSw;
  std::array<ImageControl, 3> ComSw;
  Timer Timer1;

  std::array<int16_t, 3> RowSelection{};
  int PanelLeft = 38;
  int PanelTop = 125;
  int PanelWidth = 553;
  int PanelHeight = 220;
  int CommandPanelTop = 360;
  int CommandPanelHeight = 65;
  int SpriteX = 20;
  int SpriteY = 40;
  bool SpriteMovingLeft = false;
  bool SpriteMovingDown = false;
  int TitleX = 38 + 60;

  Surface form_picture_;
  PointerImage locked_pointer_;
  bool loading_ = false;
  bool activate_pending_ = false;
};

}  // namespace zbx
