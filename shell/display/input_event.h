#pragma once

namespace zbx {

// Shift state bits, as the screens' key and mouse events carry them.
enum ShiftBits : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };

// Mouse buttons; a move event carries the set of buttons held.
enum MouseButtons : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// kWake carries nothing: it only makes a waiting loop turn (to run a posted task).
// kFocusLost / kFocusGained: the program's window lost or regained the desktop's focus.
// kMouseWheel: the wheel turned `wheel` notches (away from the user positive) at x, y.
enum class InputType {
  kKeyDown,
  kKeyUp,
  kMouseDown,
  kMouseMove,
  kMouseUp,
  kQuit,
  kWake,
  kFocusLost,
  kFocusGained,
  kMouseWheel,
};

// One input event from a backend, in display coordinates. key is a virtual-key code
// (see key_codes.h); button is the button pressed or released, or held ones for a move.
struct InputEvent {
  InputType type = InputType::kMouseMove;
  int key = 0;
  int shift = 0;
  int button = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
};

}  // namespace zbx
