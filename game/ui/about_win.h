#pragma once

#include <functional>

#include "shell/controls/command_button.h"
#include "shell/controls/picture_box.h"
#include "shell/draw/color.h"
#include "shell/draw/surface.h"
#include "shell/window/window.h"

namespace zbx {

// The about box `AboutWin`, shown modally by the opening screen's version command. It closes
// with OK, and by itself as soon as another window becomes active.
class AboutWin : public Window {
 public:
  struct Look {
    Surface icon;                    // 32 x 32 picture of Image1
    Color shadow = 0x808080;         // the separator's upper line
    Color highlight = 0xFFFFFF;      // and its lower line
    std::function<void()> on_activate;  // the opener redraws its command button
  };

  AboutWin(Ui& ui, Look look);

  void OnLoad() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void DumpState(StateWriter& out) const override;

 private:
  void Close();

  Look look_;
  PictureBox Image1;
  CommandButton OK_Sw;
  bool closing_ = false;
};

}  // namespace zbx
