#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/stage/question_set.h"
#include "shell/draw/color.h"
#include "shell/msgbox/message_box.h"
#include "shell/sound/sound_player.h"

namespace zbx {

// The three looks of an on-screen button.
enum class ButtonLook { kNormal, kPressed, kLitLamp };

// Everything the game does on the play screen besides the field: its drawing, timers,
// buttons, sounds, message boxes and the ways out of the screen.
class StageView {
 public:
  virtual ~StageView() = default;

  // --- Panels ---
  virtual void DrawStaticPanels() = 0;
  virtual void DrawLevelNumber() = 0;
  // -2 high score block, -1 "Your Best" block, 0 "Your Score" block, else the running score.
  virtual void DrawScorePanel(int v) = 0;
  virtual void ClearQuestionPanel(bool with_bar) = 0;
  virtual void ShowQuestion(const QuestionEntry& entry) = 0;
  // Fills the energy bar's row (y 187 to 201) from x1 to x2.
  virtual void FillEnergyBar(int x1, int x2, Color color) = 0;
  // Copies a look onto button i and repaints the screen.
  virtual void DrawButtonFace(ButtonLook look, int button) = 0;
  virtual void RepaintScreen() = 0;

  // --- Platform ---
  virtual void SetTimer1(int ms) = 0;
  virtual void SetTimer2(int ms) = 0;
  virtual void SetButtonsEnabled(bool on) = 0;
  virtual void MovePointerToCorner() = 0;
  virtual void PlaySound(int id, SoundMode mode) = 0;
  virtual void MessageBox(std::string_view text, MsgBoxIcon icon, std::string_view title) = 0;
  // The same with the `large` pieces of the text shown in a large face (the review's kanji,
  // which pupils copy into their notebooks).
  virtual void MessageBoxWithLarge(std::string_view text, MsgBoxIcon icon, std::string_view title,
                                   const std::vector<std::string>& large) = 0;

  // --- Closing animation ---
  virtual void PrepareNamePlate(const std::string& name) = 0;
  virtual void ShowNamePlate() = 0;
  virtual void PresentOkButton() = 0;

  // --- Button actions that leave the game ---
  virtual void OpenSpeedSettings() = 0;
  virtual void SendHelpKey() = 0;
  virtual void GoToPlayerSelect() = 0;
  virtual void EndProgram() = 0;
  virtual void BackToOpening() = 0;
};

}  // namespace zbx
