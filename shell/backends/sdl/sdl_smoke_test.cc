#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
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

}  // namespace
}  // namespace zbx
