#pragma once

#include <array>
#include <string>

#include "game/core/game_context.h"
#include "shell/controls/command_button.h"
#include "shell/controls/label.h"
#include "shell/controls/picture_box.h"
#include "shell/window/window.h"

namespace zbx {

// The plate layout of the stage select screen, chosen once by the number of levels.
struct SecMenuLayout {
  int button_height;  // start buttons
  int f;              // height of the bottom panel
  int e;              // offset of the drop shadows
  int d;              // top of the first plate
  int c;              // score labels below a plate's top
  int h;              // distance between plates
  int g;              // top of the message plate
  int prompt_top;
  int m() const { return f - 23; }  // height of a level plate

  static SecMenuLayout For(int level_num);
  // Left and top of the plate of `level`.
  Point Plate(int level, int level_num) const;
};

// The stage select screen: a plate per level with its start button, the level's best score
// and the current player's; the levels the player has opened can be started.
class SecMenu : public Window {
 public:
  SecMenu(Ui& ui, GameContext& ctx);

  void OnLoad() override;
  void OnActivate() override;
  void OnMouseMove(const MouseEvent& e) override;
  void DumpState(StateWriter& out) const override;

  CommandButton& play_sw(int i) { return play_sw_[i]; }
  Label& hi_label(int i) { return hi_label_[i]; }
  Label& score_label(int i) { return score_label_[i]; }
  CommandButton& ret_sw() { return ret_sw_; }
  CommandButton& help_sw() { return help_sw_; }

  // "000" joined with the score, cut to its last four characters.
  static std::string FourDigits(int64_t score);

 private:
  int LastLevel() const;
  bool IsOpen(int level) const;
  void DrawPanels();
  void DrawLevel(int level);
  void StartLevel(int level);
  double Pt(double size) const { return size * ctx_.state().FontScale; }

  GameContext& ctx_;
  // Message boxes and the help viewer are windows here: only the first activation is the
  // screen's own.
  bool activated_ = false;
  SecMenuLayout layout_{};
  PictureBox panel_base_pic_;
  std::array<CommandButton, 20> play_sw_;
  std::array<Label, 20> hi_label_;
  std::array<Label, 21> score_label_;
  CommandButton ret_sw_;
  CommandButton help_sw_;
};

}  // namespace zbx
