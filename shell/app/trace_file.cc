/*
 * Appends trace lines to a file and, on SIGUSR1, a dump of the program's state between "state" and
 * "end". The signal handler just sets a flag; the user interface's turn hook notices it and writes
 * the dump from the event loop.
 */
#include "shell/app/trace_file.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "shell/app/application.h"
#include "shell/window/state_writer.h"
#include "shell/window/ui.h"
#include "shell/window/window.h"
#include "shell/window/window_stack_state.h"

namespace zbx {

namespace {

// A signal handler may safely do little more than set a flag of this type; formatting or file
// output there could interrupt the same work half done.
volatile std::sig_atomic_t g_state_requested = 0;

extern "C" void OnStateRequest(int) { g_state_requested = 1; }

// Processor time of the whole process so far (all threads, from its start), in microseconds.
int64_t ProcessCpuMicros() { return static_cast<int64_t>(std::clock()) * 1000000 / CLOCKS_PER_SEC; }

}  // namespace

std::unique_ptr<TraceFile> TraceFile::FromEnvironment() {
  const char* path = std::getenv("ZBX_TRACE_FILE");
  if (path == nullptr || *path == '\0') return nullptr;
  // Opens for appending, so earlier runs' lines stay. On failure the program simply runs without a
  // trace.
  std::FILE* f = std::fopen(path, "ae");
  if (f == nullptr) return nullptr;
  return std::make_unique<TraceFile>(f);
}

TraceFile::~TraceFile() { std::fclose(file_); }

void TraceFile::TraceLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  // Flushed per line so that a reader following the file sees it at once and a crash loses no
  // finished line.
  std::fflush(file_);
}

void TraceFile::ServeStateRequests(Ui& ui, const Application* const* app) {
  std::signal(SIGUSR1, OnStateRequest);
  ui.SetTurnHook([this, &ui, app] {
    if (!first_frame_traced_ && ui.present_count() > 0) {
      first_frame_traced_ = true;
      TraceLine("first frame");
      TraceLine("first frame cpu_us=" + std::to_string(ProcessCpuMicros()));
    }
    if (g_state_requested == 0) return;
    // Cleared before the dump, so a signal arriving during it leads to another. Several signals
    // before one turn give a single dump.
    g_state_requested = 0;
    WriteState(ui, app != nullptr ? *app : nullptr);
  });
}

void TraceFile::WriteState(Ui& ui, const Application* app) {
  StateWriter w;
  w.Put("time", static_cast<int64_t>(ui.clock().NowMs()));
  // Frames presented and processor time, for measuring the cost of a frame from outside.
  w.Put("frames", static_cast<int64_t>(ui.present_count()));
  w.Put("cpu_us", ProcessCpuMicros());
  w.Put("frame_display_writes", ui.last_frame_writes().display);
  w.Put("frame_staged_writes", ui.last_frame_writes().staged);
  if (app != nullptr) app->DumpState(w);
  if (const Window* active = PutWindowStackState(ui, w)) active->DumpState(w);
  TraceLine("state");
  for (const std::string& line : w.lines()) TraceLine(line);
  TraceLine("end");
}

}  // namespace zbx
