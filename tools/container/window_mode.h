#pragma once
// zbx-container --window: the script runs against controls shown in a window of the
// platform; when it ends the window stays until it is closed (or `quit` ends it).

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "shell/app/application.h"
#include "tools/container/container.h"

namespace zbx {

class ContainerWindow;

// The container as a program of the platform: opens the window, then runs the script one
// command per turn of the event loop, so repaints and input are handled between commands.
class ContainerApplication final : public Application {
 public:
  using LineSource = std::function<std::optional<std::string>()>;

  ContainerApplication(LineSource script, Container::Printer print, bool echo);
  ~ContainerApplication() override;

  void Start(Platform& platform) override;
  bool script_done() const { return done_; }
  ContainerWindow* window() const { return window_; }

 private:
  void Next();

  LineSource script_;
  Container::Printer print_;
  bool echo_;
  std::unique_ptr<Container> container_;
  Platform* platform_ = nullptr;
  ContainerWindow* window_ = nullptr;
  bool done_ = false;
};

struct WindowModeOptions {
  bool echo = false;
  // Runs on the headless backend, driven by the runner commands in this file (click, key,
  // shot FILE.png, wait, quit) that are read whenever the program waits for input.
  std::string headless_input;
};

// Returns the process's exit code.
int RunWindowMode(std::istream& script, const WindowModeOptions& options);

}  // namespace zbx
