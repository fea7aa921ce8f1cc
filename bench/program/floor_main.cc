// zbx-floor: the least an SDL program does to show a 640 x 480 picture that changes at a fixed
// rate — the floor the game's start-up, idle CPU and memory are measured against. It sleeps in
// SDL_WaitEventTimeout until the next frame is due, as the game's event loop does.
//   zbx-floor [INTERVAL_MS]   (default 200, the title animation's rate)
// With ZBX_TRACE_FILE set it writes "first frame" there after the first present.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void TraceFirstFrame() {
  const char* path = std::getenv("ZBX_TRACE_FILE");
  if (path == nullptr) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fputs("first frame\n", f);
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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "zbx-floor: %s\n", SDL_GetError());
    return 1;
  }
  // The game's SDL backend presents in software, without the GL stack.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "zbx-floor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint32_t> px(kWidth * kHeight, 0x000040);
  uint32_t next = SDL_GetTicks();
  for (int frame = 0;; ++frame) {
    DrawFrame(px, frame);
    SDL_UpdateTexture(texture, nullptr, px.data(), kWidth * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) TraceFirstFrame();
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
