#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/platform.h"
#include "shell/backends/headless/headless_backend.h"
#include "shell/script/script_session.h"

namespace zbx {

// Drives a program on the headless platform from a test, the way zbx-run does from a script:
// the program runs its own event loop on a second thread while the test waits, and the test
// runs while the program waits for input, so exactly one of them runs at any time.
//
//   HeadlessHarness h([] { return std::make_unique<MyApp>(); });
//   h.Do("click 100 200");            // lines printed, ending in "ok" or "error …"
//   h.Run([](Platform& p) { ... });   // code on the program's thread, between commands
//   Surface frame = h.Shot();
class HeadlessHarness {
 public:
  using AppFactory = std::function<std::unique_ptr<Application>()>;
  struct Options {
    PlatformOptions platform;
    // Show message boxes as windows (answer them with keys or clicks) instead of answering
    // them from the `answer` queue.
    bool show_message_boxes = false;
    // Without a config_dir or a store of its own, the platform gets a fresh in-memory settings
    // store (reporting its writes), so tests never touch the user's settings.
  };

  explicit HeadlessHarness(AppFactory make_app, Options options);
  explicit HeadlessHarness(AppFactory make_app) : HeadlessHarness(std::move(make_app), {}) {}
  ~HeadlessHarness();
  HeadlessHarness(const HeadlessHarness&) = delete;
  HeadlessHarness& operator=(const HeadlessHarness&) = delete;

  // One runner command; returns what it printed, its "ok" / "error …" line last.
  std::vector<std::string> Do(const std::string& command);
  // Do, and whether it answered ok.
  bool Ok(const std::string& command);
  // Runs fn on the program's thread; the loop turns (repaints) before it returns.
  void Run(std::function<void(Platform&)> fn);
  // The last frame presented.
  Surface Shot() const;
  // Lines of the `state` command (without "end").
  std::vector<std::string> State();
  // The same lines as key -> value (split at the first "=").
  std::map<std::string, std::string> StateValues();
  // Everything printed so far.
  std::vector<std::string> transcript() const;
  bool finished() const;

  // Only between commands.
  Platform& platform() { return *platform_; }
  HeadlessBackend& backend() { return backend_; }

 private:
  std::optional<std::string> NextLine();
  void Print(std::string_view line);
  void Loop();

  HeadlessBackend backend_;
  std::unique_ptr<ScriptSession> session_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<SettingsStore> memory_settings_;
  // Kept alive until the harness goes: a call may still run (in a modal loop) when the next
  // one is made.
  std::list<std::function<void(Platform&)>> calls_;

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::string> commands_;
  std::vector<std::string> output_;
  bool idle_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace zbx
