#include "game/shell/script/script_session.h"

#include <cctype>
#include <charconv>

#include "game/shell/backend/png/png_file.h"
#include "game/shell/display/display_mode.h"
#include "game/shell/script/key_names.h"
#include "game/shell/window/state_writer.h"

namespace zbx {
namespace {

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
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view PointerName(PointerShape shape) {
  switch (shape) {
    case PointerShape::kHourglass: return "hourglass";
    case PointerShape::kCustom: return "custom";
    default: return "default";
  }
}

}  // namespace

ScriptSession::ScriptSession(HeadlessBackend& backend, LineSource in, LineSink out)
    : backend_(backend), in_(std::move(in)), out_(std::move(out)) {
  backend_.SetIdleHandler(this);
}

void ScriptSession::Attach(Platform* platform, const Application* app) {
  platform_ = platform;
  app_ = app;
}

void ScriptSession::AddCommand(std::string name,
                               std::function<std::string(std::string_view)> handler,
                               bool needs_loop) {
  extras_.push_back({std::move(name), std::move(handler), needs_loop});
}

void ScriptSession::Finish() {
  if (pending_) out_("ok");
  pending_ = false;
}

bool ScriptSession::OnIdle() {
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
  const std::vector<std::string_view> words = Words(line);
  const std::string verb = Lower(words[0]);
  const std::vector<std::string_view> args(words.begin() + 1, words.end());
  if (verb == "wait") {
    const std::optional<int> ms = args.size() == 1 ? Number(args[0]) : std::nullopt;
    if (!ms || *ms < 0) {
      *error = "usage: wait MS";
      return Outcome::kDone;
    }
    backend_.WaitFor(static_cast<uint64_t>(*ms));
    return Outcome::kQueued;
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (args.size() != 1 || !PushKey(args[0], verb != "keyup", verb != "keydown")) {
      *error = args.size() == 1 ? "unknown key " + std::string(args[0]) : "usage: " + verb + " NAME";
      return Outcome::kDone;
    }
    return Outcome::kQueued;
  }
  if (verb == "click" || verb == "rclick" || verb == "down" || verb == "move" || verb == "up") {
    return PushMouse(verb, args, error) ? Outcome::kQueued : Outcome::kDone;
  }
  if (verb == "answer") {
    const std::string a = args.size() == 1 ? Lower(args[0]) : "";
    if (a == "ok") answers_.push_back(MsgBoxResult::kOk);
    else if (a == "yes") answers_.push_back(MsgBoxResult::kYes);
    else if (a == "no") answers_.push_back(MsgBoxResult::kNo);
    else *error = "usage: answer OK|Yes|No";
    return Outcome::kDone;
  }
  if (verb == "shot") {
    if (args.size() != 1) {
      *error = "usage: shot FILE.png";
      return Outcome::kDone;
    }
    const Surface& frame = backend_.frame();
    std::string why;
    if (frame.empty()) *error = "nothing shown yet";
    else if (!WritePngFile(std::string(args[0]), frame.width(), frame.height(),
                           frame.pixels().data(), frame.width(), &why))
      *error = "cannot write " + std::string(args[0]) + ": " + why;
    return Outcome::kDone;
  }
  if (verb == "state") {
    DumpState();
    return Outcome::kDone;
  }
  if (verb == "quit") return Outcome::kQuit;
  for (const Extra& x : extras_) {
    if (x.name != verb) continue;
    const std::string rest(line.substr(std::min(line.size(), words[0].size() + 1)));
    *error = x.handler(rest);
    return x.needs_loop && error->empty() ? Outcome::kQueued : Outcome::kDone;
  }
  *error = "unknown command " + std::string(words[0]);
  return Outcome::kDone;
}

bool ScriptSession::PushKey(std::string_view name, bool down, bool up) {
  const std::optional<KeyChord> chord = ParseKeyChord(name);
  if (!chord) return false;
  const Point at = platform_ != nullptr ? platform_->ui().pointer_pos() : Point{};
  auto push = [&](InputType type, int code) {
    backend_.Push({type, code, held_shift_, 0, at.x, at.y});
  };
  if (down) {
    for (int m : chord->modifiers) {
      if (held_shift_ & ShiftBitOf(m)) continue;
      held_shift_ |= ShiftBitOf(m);
      push(InputType::kKeyDown, m);
    }
    held_shift_ |= ShiftBitOf(chord->key_code);
    push(InputType::kKeyDown, chord->key_code);
  }
  if (up) {
    held_shift_ &= ~ShiftBitOf(chord->key_code);
    push(InputType::kKeyUp, chord->key_code);
    for (auto it = chord->modifiers.rbegin(); it != chord->modifiers.rend(); ++it) {
      if (!(held_shift_ & ShiftBitOf(*it))) continue;
      held_shift_ &= ~ShiftBitOf(*it);
      push(InputType::kKeyUp, *it);
    }
  }
  return true;
}

bool ScriptSession::PushMouse(std::string_view verb, const std::vector<std::string_view>& args,
                              std::string* error) {
  const bool takes_button = verb == "down" || verb == "up";
  const std::optional<int> x = args.size() >= 2 ? Number(args[0]) : std::nullopt;
  const std::optional<int> y = args.size() >= 2 ? Number(args[1]) : std::nullopt;
  int button = verb == "rclick" ? kRightButton : kLeftButton;
  bool ok = x && y && (args.size() == 2 || (takes_button && args.size() == 3));
  if (ok && args.size() == 3) {
    const std::string b = Lower(args[2]);
    if (b == "right") button = kRightButton;
    else if (b != "left") ok = false;
  }
  if (!ok) {
    *error = "usage: " + std::string(verb) + " X Y" + (takes_button ? " [left|right]" : "");
    return false;
  }
  auto push = [&](InputType type, int b) { backend_.Push({type, 0, held_shift_, b, *x, *y}); };
  push(InputType::kMouseMove, held_buttons_);
  if (verb == "move") return true;
  if (verb != "up") {
    held_buttons_ |= button;
    push(InputType::kMouseDown, button);
  }
  if (verb != "down") {
    held_buttons_ &= ~button;
    push(InputType::kMouseUp, button);
  }
  return true;
}

std::optional<MessageBoxResponder::Answer> ScriptSession::AnswerBox(
    const MessageBoxRequest& request) {
  const MsgBoxResult first = FirstButton(request.buttons);
  if (answers_.empty()) return Answer{first, "(no answer queued)"};
  const MsgBoxResult queued = answers_.front();
  answers_.pop_front();
  if (!Offers(request.buttons, queued))
    return Answer{first, "(queued " + std::string(ResultName(queued)) + " is not offered)"};
  return Answer{queued, ""};
}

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
    std::string stack;
    for (Window* win : ui.z_order())
      if (win->visible()) stack += (stack.empty() ? "" : " ") + win->name();
    w.Put("windows", stack);
    const Window* active = ui.active_window();
    w.Put("active", active != nullptr ? active->name() : "");
    if (active != nullptr) {
      w.Put("window.caption", active->caption());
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
