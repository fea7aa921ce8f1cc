#pragma once

#include <cstdint>
#include <optional>

#include "shell/core/clock.h"
#include "shell/display/display_mode.h"
#include "shell/display/input_event.h"
#include "shell/display/pointer.h"
#include "shell/draw/surface.h"
#include "shell/draw/text_renderer.h"

namespace zbx {

// The platform boundary: everything the user-interface layer needs from a real or a headless
// machine. The SDL backend shows the 640 x 480 display in a window; the headless one keeps
// frames in memory, takes input from a script and runs on a virtual clock.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Clock& clock() = 0;
  virtual TextRenderer& text() = 0;

  // Waits for the next input event, at most until deadline_ms on clock() (none: as long as it
  // takes). Returns false when the deadline came first. Nothing polls: a backend sleeps here.
  virtual bool WaitEvent(std::optional<uint64_t> deadline_ms, InputEvent* event) = 0;

  // Shows a finished frame of the display (kDisplayWidth x kDisplayHeight).
  virtual void Present(const Surface& display) = 0;

  virtual void SetPointer(PointerShape shape, const PointerImage* image) = 0;
  // Places the pointer in display coordinates.
  virtual void WarpPointer(int x, int y) = 0;

  // Full screen presentation (scaled, letterboxed) or a window on the desktop.
  virtual void SetFullScreen(bool on) = 0;
  virtual bool full_screen() const = 0;
  // The desktop's own mode, as at start-up.
  virtual DisplayMode DesktopMode() const = 0;

  // The person plays by touch (a touch screen without a keyboard, or asked for): screens show
  // their on-screen controls. It may change while the program runs.
  virtual bool touch_play() const { return false; }
};

}  // namespace zbx
