#pragma once

#include "shell/window/state_writer.h"

namespace zbx {

class Platform;

// A program that runs on the platform: the game, or until it exists the widget gallery.
// The runners (real and headless) create the platform, call Start, and run the event loop.
class Application {
 public:
  virtual ~Application() = default;
  // Opens and shows the first windows.
  virtual void Start(Platform& platform) = 0;
  // The shared program state as key=value lines (the headless runner's `state` command; the
  // active window's own lines follow).
  virtual void DumpState(StateWriter& out) const {}
};

}  // namespace zbx
