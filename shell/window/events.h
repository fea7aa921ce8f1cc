#pragma once

namespace zbx {

// A key press or release as a window or control sees it. A handler that sets key_code to 0
// swallows the key: nothing further (controls, default or cancel button, Tab) sees it.
struct KeyEvent {
  int key_code = 0;
  int shift = 0;  // kShiftBit | kCtrlBit | kAltBit
};

// Mouse press, move or release in the receiver's own pixels (client area of a window, or the
// control's top-left). button: the button pressed or released; for a move, all buttons held.
struct MouseEvent {
  int button = 0;
  int shift = 0;
  int x = 0;
  int y = 0;
};

// Why a window is being unloaded (the values the screens compare against).
enum class UnloadMode {
  kControlMenu = 0,  // the close box
  kCode = 1,         // Unload() called by the program
  kAppWindows = 2,   // the session ends (backend quit)
};

enum class ShowMode { kModeless, kModal };

enum class BorderStyle {
  kNone,   // no frame, no caption
  kFixed,  // classic frame: caption bar with the caption and a close box
};

}  // namespace zbx
