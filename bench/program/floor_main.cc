// zbx-floor: the least an SDL program does to show a 640 x 480 picture that changes at a fixed
// rate — the floor the game's start-up, frame cost, idle CPU and memory are measured against.
// It sleeps in SDL_WaitEventTimeout until the next frame is due, as the game's event loop does,
// and shows the picture at a whole-number scale through SDL's software renderer.
//   zbx-floor [INTERVAL_MS [SCALE]]   (defaults 200, the title animation's rate, and 1)
// With ZBX_TRACE_FILE set it writes "first frame" and "first frame cpu_us=N" there after the
// first present, and on SIGUSR1 "state", "frames=N", "cpu_us=N", "end" (as the game does).
#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

volatile std::sig_atomic_t g_state_requested = 0;

extern "C" void OnStateRequest(int) { g_state_requested = 1; }

long long CpuMicros() { return static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC; }

// Appends lines to the trace file, each ending in the process's processor time so far.
void Trace(const char* lines_before_cpu, const char* after_cpu) {
  const char* path = std::getenv("ZBX_TRACE_FILE");
  if (path == nullptr) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%scpu_us=%lld\n%s", lines_before_cpu, CpuMicros(), after_cpu);
    std::fclose(f);
  }
}

// A small square moves one step per frame, so every present carries a changed picture.
void DrawFrame(std::vector<uint32_t>& px, int frame) {
  const int x0 = (frame * 8) % (kWidth - 32), y0 = 100;
  for (int y = y0; y < y0 + 32; ++y)
    for (int x = 0; x < kWidth; ++x) px[y * kWidth + x] = (x >= x0 && x < x0 + 32) ? 0xFFFF00 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int interval = argc > 1 ? std::atoi(argv[1]) : 200;
  const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  std::signal(SIGUSR1, OnStateRequest);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "zbx-floor: %s\n", SDL_GetError());
    return 1;
  }
  // Software presentation, without the GL stack, as the game.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "zbx-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  std::vector<uint32_t> px(kWidth * kHeight, 0x000040);
  uint32_t next = SDL_GetTicks();
  for (long long frame = 0;; ++frame) {
    DrawFrame(px, static_cast<int>(frame));
    SDL_UpdateTexture(texture, nullptr, px.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      Trace("first frame\nfirst frame ", "");
    }
    if (g_state_requested != 0) {
      g_state_requested = 0;
      char frames[64];
      std::snprintf(frames, sizeof frames, "state\nframes=%lld\n", frame + 1);
      Trace(frames, "end\n");
    }
    next += interval;
    for (;;) {
      const uint32_t now = SDL_GetTicks();
      if (static_cast<int32_t>(next - now) <= 0) break;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(next - now)) && e.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
  }
}
