/*
 * Tests the script parser, the key names and whole sessions. The first two call the parsing
 * functions directly with tables of good and bad input. The session tests run EmptyApp in a
 * HeadlessHarness, send it commands and compare the printed lines, so they also cover how the
 * harness, the session and the program's loop hand over to each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/display/key_codes.h"
#include "shell/script/headless_harness.h"
#include "shell/script/script_command.h"

namespace zbx {
namespace {

using Kind = ScriptCommand::Kind;

// The table checks just the kind of each command; the lines after it check the fields. "KEYDOWN
// ctrl" shows that case does not matter.
TEST(ScriptCommand, ParsesEachCommand) {
  struct Case {
    const char* line;
    Kind kind;
  };
  const Case cases[] = {
      {"wait 250", Kind::kWait},
      {"key Shift+Tab", Kind::kKey},
      {"KEYDOWN ctrl", Kind::kKeyDown},
      {"keyup f1", Kind::kKeyUp},
      {"click 1 2", Kind::kClick},
      {"rclick 1 2", Kind::kRightClick},
      {"down 1 2 right", Kind::kDown},
      {"move 1 2", Kind::kMove},
      {"up 1 2 left", Kind::kUp},
      {"answer yes", Kind::kAnswer},
      {"shot a.png", Kind::kShot},
      {"state", Kind::kState},
      {"quit", Kind::kQuit},
      {"frobnicate now", Kind::kOther},
      {"wheel 1 2 -3", Kind::kWheel},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseScriptCommand(c.line, &error);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(parsed) << c.line << ": " << error;
    EXPECT_EQ(parsed->kind, c.kind) << c.line;
  }
  std::string error;
  const auto chord = ParseScriptCommand("key Shift+Tab", &error);
  EXPECT_EQ(chord->key.key_code, kKeyTab);
  EXPECT_EQ(chord->key.modifiers, std::vector<int>{kKeyShift});
  EXPECT_EQ(ParseScriptCommand("down 5 6 right", &error)->button, kRightButton);
  EXPECT_EQ(ParseScriptCommand("answer No", &error)->answer, MsgBoxResult::kNo);
  EXPECT_EQ(ParseScriptCommand("wheel 5 6 -2", &error)->notches, -2);
  // The two spaces before "now" are dropped and the one after it stays.
  EXPECT_EQ(ParseScriptCommand("frobnicate  now ", &error)->rest, "now ");
}

// Each line breaks one rule: "wait 1x" has a letter after the number, "key A+B" puts a
// non-modifier first, "key Shift+" ends in an empty name, and "wheel 1 2 0" turns by nothing. Both
// the empty result and a message are required, because OnIdle tells failure by a non-empty
// message.
TEST(ScriptCommand, RefusesBadArguments) {
  const char* lines[] = {"wait",        "wait -1",     "wait 1x",          "key",
                         "key Nope",    "key A+B",     "key Shift+",       "click 1",
                         "click 1 2 3", "move a b",    "down 1 2 middle",  "answer Maybe",
                         "shot",        "state now",   "rclick 1 2 right", "wheel 1 2",
                         "wheel 1 2 0", "wheel 1 2 up"};
  for (const char* line : lines) {
    std::string error;
    EXPECT_FALSE(ParseScriptCommand(line, &error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(KeyNames, NamesLettersDigitsAndFunctionKeys) {
  const std::pair<const char*, int> cases[] = {
      {"Left", kKeyLeft}, {"enter", kKeyReturn}, {"Esc", kKeyEscape}, {"Backspace", kKeyBack},
      {"Home", kKeyHome}, {"F1", kKeyF1},        {"a", 'A'},          {"Z", 'Z'},
      {"7", '7'},         {"Space", kKeySpace},  {"Down", kKeyDown},  {"Tab", kKeyTab},
  };
  for (auto [name, code] : cases) EXPECT_EQ(KeyCodeOf(name), code) << name;
  // 13 lies past the last function key accepted, and "ab" is neither a single character nor a name
  // that starts with F.
  EXPECT_FALSE(KeyCodeOf("F13"));
  EXPECT_FALSE(KeyCodeOf("ab"));
}

// A small program with one window. The quotes and the line break in its caption show up escaped in
// the quit test, and the value 42 is what the state test looks for as "shared=42".
class EmptyApp : public Application {
 public:
  void Start(Platform& p) override {
    auto* w = p.ui().Open<Window>("Plain");
    w->SetCaption("A \"quoted\"\ncaption");
    w->Show();
  }
  void DumpState(StateWriter& out) const override { out.Put("shared", 42); }
};

// Two answers meet three boxes: the first takes No, the second offers only OK and so uses up the
// Yes without returning it, and the third finds the queue empty and gets its first button, Yes.
TEST(ScriptSession, AnswersQueuedAndDefaultsAndReportsThemAll) {
  HeadlessHarness h([] { return std::make_unique<EmptyApp>(); });
  ASSERT_TRUE(h.Ok("answer No"));
  ASSERT_TRUE(h.Ok("answer Yes"));
  std::vector<MsgBoxResult> results;
  // The boxes open on the program's thread. Run returns once the loop is idle again, so results is
  // complete when it is compared below.
  h.Run([&](Platform& p) {
    results.push_back(p.MsgBox("a\nb", MsgBoxIcon::kExclamation, MsgBoxButtons::kYesNo, "T"));
    results.push_back(p.MsgBox("c", MsgBoxIcon::kInformation, MsgBoxButtons::kOk));
    results.push_back(p.MsgBox("d", MsgBoxIcon::kStop, MsgBoxButtons::kYesNo, "T"));
  });
  EXPECT_EQ(results,
            (std::vector<MsgBoxResult>{MsgBoxResult::kNo, MsgBoxResult::kOk, MsgBoxResult::kYes}));
  const std::vector<std::string> t = h.transcript();
  // The last transcript line is the "ok" of the call itself, so the three box lines run from end -
  // 4 up to end - 1.
  const std::vector<std::string> boxes(t.end() - 4, t.end() - 1);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "msgbox icon=exclamation buttons=YesNo title=\"T\" text=\"a\\nb\" -> No",
                       "msgbox icon=information buttons=OK title=\"Zubrix\" text=\"c\" -> OK "
                       "(queued Yes is not offered)",
                       "msgbox icon=stop buttons=YesNo title=\"T\" text=\"d\" -> Yes "
                       "(no answer queued)"}));
}

TEST(ScriptSession, StateListsSharedAndWindowLinesThenEnd) {
  HeadlessHarness h([] { return std::make_unique<EmptyApp>(); });
  const std::vector<std::string> out = h.Do("state");
  // At least one state line must precede "end" and "ok". An ASSERT stops here, before the index
  // below could run past the front.
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[out.size() - 2], "end");
  EXPECT_EQ(out.back(), "ok");
  auto has = [&](const std::string& line) {
    return std::find(out.begin(), out.end(), line) != out.end();
  };
  EXPECT_TRUE(has("shared=42"));
  EXPECT_TRUE(has("active=Plain"));
  // The headless clock starts at 0 and, after the wait below, reads exactly 1500, so both times
  // can be compared as text.
  EXPECT_TRUE(has("time=0"));
  ASSERT_TRUE(h.Ok("wait 1500"));
  const std::vector<std::string> later = h.State();
  EXPECT_NE(std::find(later.begin(), later.end(), "time=1500"), later.end());
}

// The order matters: the two failing commands come first to show that the session still takes
// commands, and quit comes last because nothing runs after it.
TEST(ScriptSession, ErrorsDoNotStopTheScriptAndQuitEndsIt) {
  HeadlessHarness h([] { return std::make_unique<EmptyApp>(); });
  EXPECT_EQ(h.Do("bogus"), std::vector<std::string>{"error unknown command bogus"});
  // Only the start is compared, since the rest of the message holds the path and the reason given
  // by the PNG writer.
  EXPECT_EQ(h.Do("shot /nonexistent-dir/x.png").back().rfind("error cannot write", 0), 0u);
  const std::vector<std::string> out = h.Do("quit");
  // The "ok" follows "exit" because HeadlessHarness::Loop calls Finish only after the event loop
  // has returned.
  EXPECT_EQ(
      out, (std::vector<std::string>{"window Plain unloaded caption=\"A \\\"quoted\\\"\\ncaption\"",
                                     "exit", "ok"}));
  EXPECT_TRUE(h.finished());
  // Do answers this itself, without reaching the session, once finished_ is set.
  EXPECT_EQ(h.Do("state"), std::vector<std::string>{"error program ended"});
}

}  // namespace
}  // namespace zbx
