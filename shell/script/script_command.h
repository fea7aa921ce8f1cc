#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/msgbox/message_box.h"
#include "shell/script/key_names.h"

namespace zbx {

// One line of a runner script, parsed.
struct ScriptCommand {
  enum class Kind {
    kWait,
    kKey,
    kKeyDown,
    kKeyUp,
    kClick,
    kRightClick,
    kDown,
    kMove,
    kUp,
    kWheel,
    kAnswer,
    kShot,
    kState,
    kQuit,
    kOther,
  };
  Kind kind = Kind::kOther;
  int ms = 0;        // wait
  KeyChord key;      // key, keydown, keyup
  int x = 0, y = 0;  // mouse commands
  int button = 1;    // kLeftButton or kRightButton
  int notches = 0;   // wheel: away from the user positive
  MsgBoxResult answer = MsgBoxResult::kOk;
  std::string file;  // shot
  std::string verb;  // the command word, lower case
  std::string word;  // the command word as written
  std::string rest;  // kOther: the text after it
};

// Parses a non-blank line. A command word it does not know comes back as kOther, for
// commands an embedding program adds. Bad arguments give nothing and a message in *error.
std::optional<ScriptCommand> ParseScriptCommand(std::string_view line, std::string* error);

}  // namespace zbx
