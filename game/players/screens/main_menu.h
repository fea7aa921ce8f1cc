#pragma once

#include <array>

#include "game/core/game_context.h"
#include "shell/controls/command_button.h"
#include "shell/controls/picture_box.h"
#include "shell/window/window.h"

namespace zbx {

// The player select screen: one panel per slot of the grade, a name button for each
// registered player; choosing one opens the stage select screen.
class MainMenu : public Window {
 public:
  MainMenu(Ui& ui, GameContext& ctx);

  void OnLoad() override;
  void OnActivate() override;
  void OnMouseMove(const MouseEvent& e) override;
  void DumpState(StateWriter& out) const override;

  CommandButton& name_sw(int i) { return name_sw_[i]; }
  CommandButton& ret_sw() { return ret_sw_; }
  CommandButton& help_sw() { return help_sw_; }

  // Panel left and top of slot i on a client area `client_width` wide.
  static Point PanelOrigin(int slot, int client_width);
  // "レベル" and the last two characters of the level count in print form.
  static std::string LevelCaption(int32_t levels);

 private:
  void DrawBottomPanel();
  void DrawSlot(int slot);
  void DrawMessagePlate();
  void PlaceButtons();
  void ChoosePlayer(int slot);
  double Pt(double size) const { return size * ctx_.state().FontScale; }

  GameContext& ctx_;
  // Message boxes and the help viewer are windows here: only the first activation is the
  // screen's own.
  bool activated_ = false;
  PictureBox panel_base_pic_;
  std::array<CommandButton, 10> name_sw_;
  CommandButton ret_sw_;
  CommandButton help_sw_;
};

}  // namespace zbx
