/*
 * Turns the key names of a script into key codes. ParseKeyChord cuts the text at each '+' and
 * looks the parts up with KeyCodeOf, then uses ShiftBitOf to decide whether a part may stand
 * before the last one. One unknown part refuses the whole chord.
 */
#include "shell/script/key_names.h"

#include <array>
#include <cctype>
#include <string>

#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"

namespace zbx {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for a negative char other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::optional<int> KeyCodeOf(std::string_view name) {
  struct Named {
    std::string_view name;
    int code;
  };
  static constexpr std::array<Named, 20> kNames = {{
      {"Left", kKeyLeft},         {"Right", kKeyRight},     {"Up", kKeyUp},
      {"Down", kKeyDown},         {"Enter", kKeyReturn},    {"Esc", kKeyEscape},
      {"Escape", kKeyEscape},     {"Tab", kKeyTab},         {"Backspace", kKeyBack},
      {"Home", kKeyHome},         {"End", kKeyEnd},         {"PageUp", kKeyPageUp},
      {"PageDown", kKeyPageDown}, {"Shift", kKeyShift},     {"Ctrl", kKeyControl},
      {"Alt", kKeyAlt},           {"Space", kKeySpace},     {"Delete", kKeyDelete},
      {"Return", kKeyReturn},     {"Control", kKeyControl},
  }};
  for (const Named& n : kNames)
    if (EqualsNoCase(n.name, name)) return n.code;
  // Letters give their upper-case character code, so "a" and "A" are both 65.
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
  }
  // For "F12" n becomes 1, then 12, and the result is kKeyF1 + 11. "F0" and "F13" fall through to
  // nullopt.
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return kKeyF1 + n - 1;
  }
  return std::nullopt;
}

int ShiftBitOf(int key_code) {
  switch (key_code) {
    case kKeyShift:
      return kShiftBit;
    case kKeyControl:
      return kCtrlBit;
    case kKeyAlt:
      return kAltBit;
    default:
      return 0;
  }
}

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
  KeyChord chord;
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Empty parts are kept: "Shift+" gives "Shift" and "", and the empty name is then refused by
  // KeyCodeOf.
  for (;;) {
    const size_t plus = text.find('+', start);
    parts.push_back(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int> code = KeyCodeOf(parts[i]);
    if (!code) return std::nullopt;
    // The last part may be any key, even a modifier alone; the earlier ones must be modifiers, so
    // "A+B" fails at "A".
    if (i + 1 == parts.size()) {
      chord.key_code = *code;
    } else {
      if (ShiftBitOf(*code) == 0) return std::nullopt;
      chord.modifiers.push_back(*code);
    }
  }
  return chord;
}

}  // namespace zbx
