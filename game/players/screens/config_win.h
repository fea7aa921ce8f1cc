#pragma once

#include <array>

#include "game/core/game_context.h"
#include "shell/controls/command_button.h"
#include "shell/controls/frame.h"
#include "shell/controls/label.h"
#include "shell/controls/scroll_bar.h"
#include "shell/window/window.h"

namespace zbx {

// The speed settings dialog: the fleet's step interval and the one used while the last kanji
// is asked, each on a scroll bar from SLOW to FAST in steps of 100 ms. OK stores both for the
// grade and applies them at once; cancel changes nothing.
class ConfigWin : public Window {
 public:
  ConfigWin(Ui& ui, GameContext& ctx);

  void OnLoad() override;
  void OnActivate() override;
  void DumpState(StateWriter& out) const override;

  ScrollBar& speed_bar(int i) { return speed_bar_[i]; }
  Frame& frame(int i) { return frame_[i]; }
  CommandButton& sw(int i) { return sw_[i]; }

 private:
  void SpeedChanged(int i);
  void Confirm();
  void Cancel();
  void Help();

  GameContext& ctx_;
  // Message boxes and the help viewer are windows here: only the first activation is the
  // screen's own.
  bool activated_ = false;
  std::array<Frame, 2> frame_;
  std::array<ScrollBar, 2> speed_bar_;
  std::array<Label, 4> label_;
  std::array<CommandButton, 3> sw_;
};

}  // namespace zbx
