#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/core/trace_sink.h"
#include "shell/draw/geometry.h"
#include "shell/msgbox/message_box.h"
#include "shell/script/script_command.h"

namespace zbx {

// Runs a program headless under a script of runner commands, one per line, and writes the
// transcript: what happens (window, msgbox, sound, setting, file, help, exit lines) and "ok"
// or "error MESSAGE" when each command is done. A command that needs the event loop (input,
// wait, quit) is done when the program is idle again.
//
// Commands: wait MS | key NAME | keydown NAME | keyup NAME | click X Y | rclick X Y |
// down X Y [left|right] | move X Y | up X Y [left|right] | answer OK|Yes|No | shot FILE.png |
// state | quit. Blank lines and lines starting with '#' are skipped.
class ScriptSession final : public IdleHandler, public TraceSink, public MessageBoxResponder {
 public:
  using LineSource = std::function<std::optional<std::string>()>;
  using LineSink = std::function<void(std::string_view)>;

  ScriptSession(HeadlessBackend& backend, LineSource in, LineSink out);

  // The platform and program the commands act on (both outlive the session's use).
  void Attach(Platform* platform, const Application* app);
  // An extra command for embedding programs: handler returns "" for ok or an error message.
  void AddCommand(std::string name, std::function<std::string(std::string_view args)> handler,
                  bool needs_loop);

  bool OnIdle() override;
  void TraceLine(std::string_view line) override { out_(line); }
  std::optional<Answer> AnswerBox(const MessageBoxRequest& request) override;
  // After the program ended: the command in progress is done.
  void Finish();

 private:
  enum class Outcome { kDone, kQueued, kQuit };
  Outcome Execute(std::string_view line, std::string* error);
  void PushKey(const KeyChord& chord, bool down, bool up);
  void PushMouse(const ScriptCommand& c);
  void DumpState();

  HeadlessBackend& backend_;
  LineSource in_;
  LineSink out_;
  Platform* platform_ = nullptr;
  const Application* app_ = nullptr;
  std::deque<MsgBoxResult> answers_;
  int held_shift_ = 0;
  int held_buttons_ = 0;
  std::optional<Point> last_pos_;
  bool pending_ = false;
  struct Extra {
    std::string name;
    std::function<std::string(std::string_view)> handler;
    bool needs_loop;
  };
  std::vector<Extra> extras_;
};

}  // namespace zbx
