/*
 * Parses one script line into a ScriptCommand. The line is cut into words at white space; the
 * first word, in lower case, picks a branch, and that branch checks the number and form of its
 * arguments before it fills in the fields for its kind. Failures go through Bad, which sets the
 * message and gives nullopt; on success *error is left untouched.
 */
#include "shell/script/script_command.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "shell/display/input_event.h"

namespace zbx {
namespace {

// The words are views into line, so they hold only as long as its text does. Leading, trailing and
// repeated spaces yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int> Number(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be the number: "1x" stops before the 'x' and is refused, as is a value too
  // large for int. from_chars takes a minus sign but no plus.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

using Kind = ScriptCommand::Kind;

// Returns the empty result itself, so that a caller can set the message and leave in one
// statement.
std::optional<ScriptCommand> Bad(std::string* error, std::string message) {
  *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<ScriptCommand> ParseScriptCommand(std::string_view line, std::string* error) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return Bad(error, "empty command");
  ScriptCommand c;
  c.verb = Lower(words[0]);
  c.word = std::string(words[0]);
  const std::vector<std::string_view> args(words.begin() + 1, words.end());
  const std::string& verb = c.verb;
  if (verb == "wait") {
    // A wrong argument count becomes nullopt too, so one test covers count, form and sign.
    const std::optional<int> ms = args.size() == 1 ? Number(args[0]) : std::nullopt;
    if (!ms || *ms < 0) return Bad(error, "usage: wait MS");
    c.kind = Kind::kWait;
    c.ms = *ms;
    return c;
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (args.size() != 1) return Bad(error, "usage: " + verb + " NAME");
    // A chord is a single word; "Shift + Tab" has three and fails the count above.
    const std::optional<KeyChord> chord = ParseKeyChord(args[0]);
    if (!chord) return Bad(error, "unknown key " + std::string(args[0]));
    c.kind = verb == "key" ? Kind::kKey : verb == "keydown" ? Kind::kKeyDown : Kind::kKeyUp;
    c.key = *chord;
    return c;
  }
  if (verb == "click" || verb == "rclick" || verb == "down" || verb == "move" || verb == "up") {
    const bool takes_button = verb == "down" || verb == "up";
    const std::string usage = "usage: " + verb + " X Y" + (takes_button ? " [left|right]" : "");
    // Only down and up accept a third word, so "rclick 1 2 right" is refused.
    if (args.size() < 2 || args.size() > (takes_button ? 3u : 2u)) return Bad(error, usage);
    const std::optional<int> x = Number(args[0]), y = Number(args[1]);
    if (!x || !y) return Bad(error, usage);
    c.x = *x;
    c.y = *y;
    c.button = verb == "rclick" ? kRightButton : kLeftButton;
    if (args.size() == 3) {
      const std::string b = Lower(args[2]);
      if (b == "right")
        c.button = kRightButton;
      else if (b != "left")
        return Bad(error, usage);
    }
    c.kind = verb == "click"    ? Kind::kClick
             : verb == "rclick" ? Kind::kRightClick
             : verb == "down"   ? Kind::kDown
             : verb == "move"   ? Kind::kMove
                                : Kind::kUp;
    return c;
  }
  if (verb == "wheel") {
    const std::optional<int> x = args.size() == 3 ? Number(args[0]) : std::nullopt;
    const std::optional<int> y = args.size() == 3 ? Number(args[1]) : std::nullopt;
    const std::optional<int> n = args.size() == 3 ? Number(args[2]) : std::nullopt;
    if (!x || !y || !n || *n == 0) return Bad(error, "usage: wheel X Y NOTCHES (up positive)");
    c.kind = Kind::kWheel;
    c.x = *x;
    c.y = *y;
    c.notches = *n;
    return c;
  }
  if (verb == "answer") {
    // The empty string stands for a wrong argument count and matches none of the answers, so it
    // ends in the usage message.
    const std::string a = args.size() == 1 ? Lower(args[0]) : "";
    if (a == "ok")
      c.answer = MsgBoxResult::kOk;
    else if (a == "yes")
      c.answer = MsgBoxResult::kYes;
    else if (a == "no")
      c.answer = MsgBoxResult::kNo;
    else
      return Bad(error, "usage: answer OK|Yes|No");
    c.kind = Kind::kAnswer;
    return c;
  }
  if (verb == "shot") {
    if (args.size() != 1) return Bad(error, "usage: shot FILE.png");
    c.kind = Kind::kShot;
    c.file = std::string(args[0]);
    return c;
  }
  if (verb == "state" || verb == "quit") {
    if (!args.empty()) return Bad(error, "usage: " + verb);
    c.kind = verb == "state" ? Kind::kState : Kind::kQuit;
    return c;
  }
  // An unknown word is no error here; ScriptSession::Execute looks it up among the added commands
  // and reports it if none matches.
  c.kind = Kind::kOther;
  // Only white space precedes the first word, so find hits that word itself. For "frobnicate  now
  // " at is 10, and the rest becomes "now " with its trailing space kept.
  const size_t at = line.find(words[0]) + words[0].size();
  std::string_view rest = line.substr(at);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
    rest.remove_prefix(1);
  c.rest = std::string(rest);
  return c;
}

}  // namespace zbx
