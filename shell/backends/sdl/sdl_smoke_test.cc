#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "shell/app/platform.h"
#include "shell/backends/sdl/sdl_backend.h"
#include "shell/controls/command_button.h"
#include "shell/display/key_codes.h"
#include "shell/window/timer.h"

namespace zbx {
namespace {

// A window that draws, ticks a timer and closes on a key pushed through SDL's own queue.
class SmokeWindow : public Window {
 public:
  explicit SmokeWindow(Ui& ui) : Window(ui, "Smoke"), button_(*this), timer_(*this) {}
  void OnLoad() override {
    SetCaption("煙テスト");
    canvas().SetFont("ＭＳ ゴシック", 12);
    canvas().DrawText(10, 10, "漢字 ABC", 0x0000FF);
    button_.Move(10, 40, 80, 24);
    button_.SetCaption("OK");
    timer_.SetInterval(10);
    timer_.on_tick = [this] {
      if (++ticks == 3) {
        // The wheel turns the window under the pointer's last place.
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = left() + 20;
        move.motion.y = top() + 40;
        SDL_PushEvent(&move);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = -2;
        SDL_PushEvent(&wheel);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
      }
    };
  }
  void OnKeyDown(KeyEvent& e) override {
    if (e.key_code == kKeyEscape) Unload();
  }
  void OnMouseWheel(int notches) override {
    if (wheel_out != nullptr) *wheel_out += notches;
  }
  int* wheel_out = nullptr;
  int ticks = 0;

 private:
  CommandButton button_;
  Timer timer_;
};

TEST(SdlBackend, OpensAWindowRunsTheLoopAndEnds) {
  // The test environment selects SDL's dummy video and audio drivers.
  std::string error;
  auto backend = SdlBackend::Create({"smoke", true}, &error);
  ASSERT_NE(backend, nullptr) << error;
  Platform platform(*backend, nullptr);
  int wheel = 0;
  platform.ui().Run([&] {
    auto* w = platform.ui().Open<SmokeWindow>();
    w->SetKeyPreview(true);
    w->Show();
    w->wheel_out = &wheel;
  });
  EXPECT_TRUE(platform.ui().ended());
  EXPECT_EQ(wheel, -2);  // towards the user: down
  EXPECT_GE(platform.ui().present_count(), 1);
}

// Every pixel of the display differs from its neighbours, so a misplaced block shows.
Surface PatternDisplay() {
  Surface d(kDisplayWidth, kDisplayHeight);
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x) d.SetPixel(x, y, (x * 0x010305 + y * 0x070b0d) & 0xFFFFFF);
  return d;
}

// Checks the window's surface: the display at `scale` with its corner at (x0, y0), black around.
void ExpectWindowShows(SDL_Window* window, const Surface& display, int scale, int x0, int y0) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const int px = x - x0 >= 0 ? (x - x0) / scale : -1, py = y - y0 >= 0 ? (y - y0) / scale : -1;
      const bool inside = px >= 0 && py >= 0 && px < display.width() && py < display.height();
      ASSERT_EQ(row[x] & 0xFFFFFF, inside ? display.Pixel(px, py) : 0u)
          << x << "," << y << " in " << s->w << "x" << s->h;
    }
  }
}

// Handles what SDL has queued (window events redraw), returning the first input event if any.
std::optional<InputEvent> Pump(SdlBackend& b) {
  InputEvent e;
  if (b.WaitEvent(b.clock().NowMs(), &e)) return e;
  return std::nullopt;
}

// Handles everything queued: SDL ends each polling round with a marker, so events queued
// after one show up only in the next round.
void Settle(SdlBackend& b) {
  for (int quiet = 0; quiet < 2;) quiet = Pump(b) ? 0 : quiet + 1;
}

TEST(SdlBackend, PresentsIntoTheWindowAtAWholeScaleCentredThroughResizesAndFullScreen) {
  std::string error;
  auto backend = SdlBackend::Create({"picture", false}, &error);
  ASSERT_NE(backend, nullptr) << error;
  SDL_Window* w = backend->sdl_window();
  const Surface display = PatternDisplay();
  backend->Present(display);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  const PicturePlacement first = PlacePicture(ww, wh, kDisplayWidth, kDisplayHeight);
  ExpectWindowShows(w, display, first.scale, first.x, first.y);

  // A larger window: scale 2, centred, the borders black; shown again without a new Present.
  SDL_SetWindowSize(w, 1300, 1000);
  Settle(*backend);
  ExpectWindowShows(w, display, 2, 10, 20);

  // Mouse input arrives in display coordinates.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.windowID = SDL_GetWindowID(w);
  click.button.x = 10 + 2 * 100 + 1;
  click.button.y = 20 + 2 * 50;
  SDL_PushEvent(&click);
  const std::optional<InputEvent> got = Pump(*backend);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->type, InputType::kMouseDown);
  EXPECT_EQ(got->x, 100);
  EXPECT_EQ(got->y, 50);

  // Smaller than the picture: its middle shows at scale 1.
  SDL_SetWindowSize(w, 600, 400);
  Settle(*backend);
  ExpectWindowShows(w, display, 1, -20, -40);

  // Full screen covers the screen; leaving it brings the window's own size back.
  backend->SetFullScreen(true);
  Settle(*backend);
  SDL_GetWindowSize(w, &ww, &wh);
  const PicturePlacement full = PlacePicture(ww, wh, kDisplayWidth, kDisplayHeight);
  ExpectWindowShows(w, display, full.scale, full.x, full.y);
  backend->SetFullScreen(false);
  Settle(*backend);
  ExpectWindowShows(w, display, first.scale, first.x, first.y);
}

}  // namespace
}  // namespace zbx
