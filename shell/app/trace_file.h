#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "shell/core/trace_sink.h"

namespace zbx {

class Application;
class Ui;

// A transcript file for tests that drive the real program from outside (Xvfb and real input):
// the same lines the headless runner prints, flushed line by line so a watcher sees them at
// once. Asked for through the environment:
//   ZBX_TRACE_FILE=path   append the transcript to path
// Once the first frame is on the screen it writes "first frame", then "first frame cpu_us=N"
// (the processor time spent so far; start-up measurements). While it is on, SIGUSR1 asks for a
// state dump (the runner's `state` lines with the frames presented, the processor time so far
// and the pixels the last frame wrote, then "end"), written at the event loop's next turn.
class TraceFile final : public TraceSink {
 public:
  // Null when the variable is unset or the file cannot be opened.
  static std::unique_ptr<TraceFile> FromEnvironment();
  explicit TraceFile(std::FILE* file) : file_(file) {}
  ~TraceFile() override;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void TraceLine(std::string_view line) override;

  // Starts serving SIGUSR1 state requests from ui's loop; app (may be null) adds its state.
  void ServeStateRequests(Ui& ui, const Application* const* app);
  // Writes the state dump now.
  void WriteState(Ui& ui, const Application* app);

 private:
  std::FILE* file_;
  bool first_frame_traced_ = false;
};

}  // namespace zbx
