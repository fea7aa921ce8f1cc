#pragma once

#include <vector>

#include "shell/display/display_mode.h"
#include "shell/draw/color.h"

namespace zbx {

class Ui;
class Window;

// The desktop as the program sees it. Display modes: the desktop's own mode and 640 x 480 at
// the same depth. "Switching to 640 x 480" and "hiding the task bar" both mean the scaled
// full-screen presentation of the display; restoring both leaves it.
class Desktop {
 public:
  explicit Desktop(Ui& ui);

  // Mode index 0, 1, …; false past the last one.
  bool EnumDisplayMode(int index, DisplayMode* mode) const;
  std::vector<DisplayMode> DisplayModes() const;
  // 640 x 480 enters the full-screen presentation; any other mode of the list leaves it.
  // False for a mode not in the list (nothing changes).
  bool ChangeDisplayMode(const DisplayMode& mode);
  DisplayMode CurrentMode() const;
  bool mode_switched() const { return mode_switched_; }

  // Screen size in pixels and depth of the current mode.
  int ScreenWidth() const { return CurrentMode().width; }
  int ScreenHeight() const { return CurrentMode().height; }
  int ScreenBits() const { return CurrentMode().bits; }

  // The task bar (the desktop's "Shell_TrayWnd").
  bool TaskBarExists() const { return true; }
  void HideTaskBar();
  void ShowTaskBar();
  bool task_bar_hidden() const { return task_bar_hidden_; }

  Color ButtonShadowColor() const { return 0x808080; }
  Color ButtonHighlightColor() const { return 0xFFFFFF; }

  // Places the mouse pointer in display coordinates.
  void SetPointerPos(int x, int y);
  // Sends a key press to the program (F1 opens the help).
  void SendKey(int key_code, int shift = 0);
  void BringToFront(Window& w);

 private:
  void Apply();

  Ui& ui_;
  bool mode_switched_ = false;
  bool task_bar_hidden_ = false;
};

}  // namespace zbx
