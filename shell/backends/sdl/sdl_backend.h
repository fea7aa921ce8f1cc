#pragma once

#include <memory>
#include <string>

#include "shell/backends/fonts/ttf_text_renderer.h"
#include "shell/backends/sdl/window_picture.h"
#include "shell/display/backend.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;

namespace zbx {

// Milliseconds of the real monotonic clock.
class SdlClock final : public Clock {
 public:
  uint64_t NowMs() const override;
  void Sleep(uint64_t ms) override;
};

// The real backend: one SDL window showing the 640 x 480 display at a whole-number scale,
// centred on black, windowed or full screen (Alt+Enter toggles). Presenting writes the display
// straight into the window's own surface, scaling as it goes: one pass, no renderer. Input
// arrives in display coordinates with virtual-key codes.
class SdlBackend final : public Backend {
 public:
  struct Options {
    std::string title = "Zubrix";
    // Never go full screen (also set by the environment variable ZBX_WINDOWED=1).
    bool windowed_only = false;
  };
  static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error);
  ~SdlBackend() override;

  Clock& clock() override { return clock_; }
  TextRenderer& text() override { return *text_; }
  bool WaitEvent(std::optional<uint64_t> deadline_ms, InputEvent* event) override;
  void Present(const Surface& display) override;
  void SetPointer(PointerShape shape, const PointerImage* image) override;
  void WarpPointer(int x, int y) override;
  void SetFullScreen(bool on) override;
  bool full_screen() const override { return full_screen_; }
  DisplayMode DesktopMode() const override { return desktop_; }
  // In the browser, as the page says; on the desktop when ZBX_TOUCH=1 asks for it.
  bool touch_play() const override;

  SDL_Window* sdl_window() const { return window_; }

 private:
  SdlBackend() = default;
  // Shows the last presented display again: the window was uncovered or resized.
  void Redraw();
  // Writes the display into the window's surface; `whole` sends all of it to the screen, not
  // just the picture.
  void Draw(const Surface& display, bool whole);
  // The window's surface; when its size changed, places the picture anew and clears the
  // borders. Null when the window has none.
  SDL_Surface* WindowSurface(bool* resized);
  void ApplyFullScreen(bool on);
  bool Translate(const void* sdl_event, InputEvent* event);
  Point ToDisplay(int window_x, int window_y) const;

  SdlClock clock_;
  std::unique_ptr<TtfTextRenderer> text_;
  SDL_Window* window_ = nullptr;
  // The display last presented: the Ui's, which it keeps unchanged until its next Present.
  const Surface* shown_ = nullptr;
  // The window surface's size when the picture was last placed (0: not yet).
  int surface_width_ = 0;
  int surface_height_ = 0;
  PicturePlacement placement_;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* wait_ = nullptr;
  SDL_Cursor* custom_ = nullptr;
  DisplayMode desktop_;
  int scale_ = 1;
  bool full_screen_ = false;
  // Where the pointer was last seen: SDL's wheel events carry no place of their own.
  int pointer_x_ = 0, pointer_y_ = 0;
  bool windowed_only_ = false;
  bool touch_play_ = false;
  double work_started_ = 0;  // browser: when the input being handled arrived
};

}  // namespace zbx
