#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zbx {

// A key as a script names it: "Left", "Enter", "F1", "a", "7", with modifiers joined by '+'
// ("Shift+Tab", "Alt+S").
struct KeyChord {
  int key_code = 0;
  std::vector<int> modifiers;  // key codes of Shift, Ctrl, Alt, in the order named
};

// The virtual-key code of one key name (case-insensitive), or nothing.
std::optional<int> KeyCodeOf(std::string_view name);
std::optional<KeyChord> ParseKeyChord(std::string_view text);
// The shift bit a modifier key sets (0 for other keys).
int ShiftBitOf(int key_code);

}  // namespace zbx
