/*
 * Drives a headless program from script lines whenever its event loop runs out of work. OnIdle
 * reads lines and passes them to Execute, which acts at once or pushes input to the backend; for
 * the latter OnIdle returns to the loop and the "ok" waits in pending_ until the next idle moment.
 * Held keys, held buttons and the last pointer position persist between commands, so that each
 * pushed event carries a consistent state. Message boxes draw on answers queued by earlier
 * commands.
 */
#include "shell/script/script_session.h"

#include <cctype>

#include "shell/backends/png/png_file.h"
#include "shell/display/display_mode.h"
#include "shell/script/script_command.h"
#include "shell/window/state_writer.h"
#include "shell/window/window_stack_state.h"

namespace zbx {
namespace {

std::string_view PointerName(PointerShape shape) {
  switch (shape) {
    case PointerShape::kHourglass:
      return "hourglass";
    case PointerShape::kCustom:
      return "custom";
    default:
      return "default";
  }
}

}  // namespace

ScriptSession::ScriptSession(HeadlessBackend& backend, LineSource in, LineSink out)
    : backend_(backend), in_(std::move(in)), out_(std::move(out)) {
  // The backend now refers to this session, which must therefore stay in place while the loop
  // runs.
  backend_.SetIdleHandler(this);
}

void ScriptSession::Attach(Platform* platform, const Application* app) {
  platform_ = platform;
  app_ = app;
}

// Execute compares the name with the lower-cased command word, so it must be given in lower case.
// Built-in commands are parsed first and cannot be replaced, and of two equal names the first
// added wins.
void ScriptSession::AddCommand(std::string name,
                               std::function<std::string(std::string_view)> handler,
                               bool needs_loop) {
  extras_.push_back({std::move(name), std::move(handler), needs_loop});
}

// Clearing pending_ makes a second call print nothing, which matters because both OnIdle and the
// end of the program lead here.
void ScriptSession::Finish() {
  if (pending_) out_("ok");
  pending_ = false;
}

// Returns true when the loop has something to handle and false when the source has no more lines.
bool ScriptSession::OnIdle() {
  // Being idle again means the input of the previous command has been handled, so its "ok" is due
  // before the next line is read.
  Finish();
  for (;;) {
    std::optional<std::string> line = in_();
    if (!line) return false;
    std::string_view text = *line;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
      text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
      text.remove_prefix(1);
    if (text.empty() || text.front() == '#') continue;
    std::string error;
    const Outcome outcome = Execute(text, &error);
    // A failed command queued nothing for the loop, so the next line is read at once and the
    // script goes on.
    if (!error.empty()) {
      out_("error " + error);
      continue;
    }
    if (outcome == Outcome::kDone) {
      out_("ok");
      continue;
    }
    pending_ = true;
    if (outcome == Outcome::kQuit) backend_.Push({InputType::kQuit});
    return true;
  }
}

ScriptSession::Outcome ScriptSession::Execute(std::string_view line, std::string* error) {
  using Kind = ScriptCommand::Kind;
  const std::optional<ScriptCommand> parsed = ParseScriptCommand(line, error);
  // The parser has set *error by now, so OnIdle prints that instead of "ok".
  if (!parsed) return Outcome::kDone;
  const ScriptCommand& c = *parsed;
  switch (c.kind) {
    case Kind::kWait:
      backend_.WaitFor(static_cast<uint64_t>(c.ms));
      return Outcome::kQueued;
    case Kind::kKey:
    case Kind::kKeyDown:
    case Kind::kKeyUp:
      // A plain key command passes true for both down and up; keydown and keyup leave out one
      // half.
      PushKey(c.key, c.kind != Kind::kKeyUp, c.kind != Kind::kKeyDown);
      return Outcome::kQueued;
    case Kind::kClick:
    case Kind::kRightClick:
    case Kind::kDown:
    case Kind::kMove:
    case Kind::kUp:
    case Kind::kWheel:
      PushMouse(c);
      return Outcome::kQueued;
    case Kind::kAnswer:
      answers_.push_back(c.answer);
      return Outcome::kDone;
    case Kind::kShot: {
      const Surface& frame = backend_.frame();
      std::string why;
      if (frame.empty())
        *error = "nothing shown yet";
      else if (!WritePngFile(c.file, frame.width(), frame.height(), frame.pixels().data(),
                             frame.width(), &why))
        *error = "cannot write " + c.file + ": " + why;
      return Outcome::kDone;
    }
    case Kind::kState:
      DumpState();
      return Outcome::kDone;
    case Kind::kQuit:
      return Outcome::kQuit;
    case Kind::kOther:
      break;
  }
  for (const Extra& x : extras_) {
    if (x.name != c.verb) continue;
    *error = x.handler(c.rest);
    // A handler that fails counts as done even if it needs the loop, so its error is printed right
    // away.
    return x.needs_loop && error->empty() ? Outcome::kQueued : Outcome::kDone;
  }
  *error = "unknown command " + c.word;
  return Outcome::kDone;
}

// Sends the events of one chord. "key Shift+Tab" gives Shift down, Tab down and Tab up with the
// shift bit set, then Shift up with it cleared, since held_shift_ changes before each push.
void ScriptSession::PushKey(const KeyChord& chord, bool down, bool up) {
  const Point at = platform_ != nullptr ? platform_->ui().pointer_pos() : Point{};
  auto push = [&](InputType type, int code) {
    backend_.Push({type, code, held_shift_, 0, at.x, at.y});
  };
  if (down) {
    for (int m : chord.modifiers) {
      // A modifier still held from an earlier keydown is not pressed a second time.
      if (held_shift_ & ShiftBitOf(m)) continue;
      held_shift_ |= ShiftBitOf(m);
      push(InputType::kKeyDown, m);
    }
    held_shift_ |= ShiftBitOf(chord.key_code);
    push(InputType::kKeyDown, chord.key_code);
  }
  if (up) {
    held_shift_ &= ~ShiftBitOf(chord.key_code);
    push(InputType::kKeyUp, chord.key_code);
    // Modifiers are released in the reverse of the order they were pressed; one that is already up
    // is skipped.
    for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it) {
      if (!(held_shift_ & ShiftBitOf(*it))) continue;
      held_shift_ &= ~ShiftBitOf(*it);
      push(InputType::kKeyUp, *it);
    }
  }
}

// Turns one mouse command into events: a move if the position changed, then the wheel, press or
// release. A second "click 5 6" in a row sends only the press and the release. Moves carry the
// held buttons, so "down 1 2" and "move 3 4" make a drag with the left button.
void ScriptSession::PushMouse(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  auto push = [&](InputType type, int b) { backend_.Push({type, 0, held_shift_, b, c.x, c.y}); };
  // A pointer that does not move sends no move.
  if (!last_pos_ || *last_pos_ != Point{c.x, c.y}) push(InputType::kMouseMove, held_buttons_);
  last_pos_ = Point{c.x, c.y};
  if (c.kind == Kind::kMove) return;
  if (c.kind == Kind::kWheel) {
    backend_.Push({InputType::kMouseWheel, 0, held_shift_, 0, c.x, c.y, c.notches});
    return;
  }
  // A click is neither kUp nor kDown, so it passes both tests and sends press and release.
  if (c.kind != Kind::kUp) {
    held_buttons_ |= c.button;
    push(InputType::kMouseDown, c.button);
  }
  if (c.kind != Kind::kDown) {
    held_buttons_ &= ~c.button;
    push(InputType::kMouseUp, c.button);
  }
}

std::optional<MessageBoxResponder::Answer> ScriptSession::AnswerBox(
    const MessageBoxRequest& request) {
  const MsgBoxResult first = FirstButton(request.buttons);
  if (answers_.empty()) return Answer{first, "(no answer queued)"};
  const MsgBoxResult queued = answers_.front();
  // The answer is used up even if the box does not offer it. With Yes queued, an OK-only box gets
  // its first button and the next box no longer sees the Yes.
  answers_.pop_front();
  if (!Offers(request.buttons, queued))
    return Answer{first, "(queued " + std::string(ResultName(queued)) + " is not offered)"};
  return Answer{queued, ""};
}

// Gathers the lines first and prints them afterwards, closed by "end"; OnIdle adds the "ok". The
// null checks let it run before Attach, when only the time is known.
void ScriptSession::DumpState() {
  StateWriter w;
  w.Put("time", static_cast<int64_t>(backend_.clock().NowMs()));
  if (app_ != nullptr) app_->DumpState(w);
  if (platform_ != nullptr) {
    Ui& ui = platform_->ui();
    w.Put("fullscreen", backend_.full_screen());
    w.Put("pointer", PointerName(ui.current_pointer()));
    const Point p = ui.pointer_pos();
    w.Put("pointer.pos", std::to_string(p.x) + "," + std::to_string(p.y));
    // Without an active window there is no rectangle and no window state to add.
    if (const Window* active = PutWindowStackState(ui, w)) {
      w.Put("window.rect", std::to_string(active->left()) + "," + std::to_string(active->top()) +
                               "," + std::to_string(active->width()) + "," +
                               std::to_string(active->height()));
      active->DumpState(w);
    }
  }
  for (const std::string& line : w.lines()) out_(line);
  out_("end");
}

}  // namespace zbx
