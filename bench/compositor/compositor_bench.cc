// Composes and presents the game's typical frame with the engine, with SDL2's software blitter
// (8-bit surfaces, colour keys, SDL_BlitSurface) and with a memcpy of the same bytes. Ends with
// the median ratios of the engine's time to SDL2's over interleaved runs: composing, presenting
// on the fastest path, and presenting on every path this processor runs, each forced.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench/compositor/typical_frame.h"
#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present.h"

namespace zbx::bench {
namespace {

using Frame = TypicalFrame;

class EngineFrame {
 public:
  explicit EngineFrame(const Frame& f)
      : scene_(&caches_), target_(Frame::kBufferWidth * Frame::kBufferHeight) {
    const std::vector<uint8_t> sheet = testing::BuildBmp(f.sheet);
    scene_.LoadPaletteBlock(sheet);
    scene_.LoadBGBitmapBlock(sheet);
    scene_.ResizeLayer(0, 8, 8);
    BGLayer& layer = *scene_.layers[0];
    std::copy(f.map.begin(), f.map.end(), layer.map.begin());
    layer.bLoopX = layer.bLoopY = true;
    layer.xScrollPos = f.scroll_x;
    layer.yScrollPos = f.scroll_y;
    for (size_t i = 0; i < f.pictures.size(); ++i) {
      scene_.LoadOBJBitmapBlock(testing::BuildBmp(f.pictures[i]), static_cast<int>(i));
    }
    for (size_t i = 0; i < f.objects.size(); ++i) {
      const FrameObject& o = f.objects[i];
      OBJRecord& r = scene_.objects[i];
      r.idxOBJBitmap = static_cast<int16_t>(o.picture);
      r.xOBJPos = o.x;
      r.yOBJPos = o.y;
      r.xOBJSize = o.w;
      r.yOBJSize = o.h;
      r.xOBJSrcPos = o.src_x;
      r.yOBJSrcPos = o.src_y;
    }
    surface_ = {
        target_.data(), Frame::kBufferWidth, Frame::kBufferHeight, Frame::kBufferWidth * 4, {}};
  }
  void Compose() { scene_.ComposeScene(Frame::kViewWidth, Frame::kViewHeight); }
  void Present() { scene_.PresentFrame(surface_, {0, 0, Frame::kViewWidth, Frame::kViewHeight}); }
  // One present path, forced: what processors without the fastest one take.
  void PresentWith(PresentPath path) {
    CopyStoreToTarget(store(), surface_, {0, 0, Frame::kViewWidth, Frame::kViewHeight},
                      scene_.back_color, path);
  }
  // The pair table, so that the portable path can be forced where it is not the fastest.
  void PreparePairs() { PrepareColorPairs(*scene_.virtual_buffer.store); }
  const PixelStore& store() const { return *scene_.virtual_buffer.store; }
  const std::vector<uint32_t>& target() const { return target_; }

 private:
  DefaultTransparentCaches caches_;
  OverlayScene scene_;
  std::vector<uint32_t> target_;
  TargetSurface surface_;
};

SDL_Surface* IndexedSurface(const testing::BmpRecipe& desc, SDL_Palette* palette, bool keyed) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, desc.width, desc.height, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_SetSurfacePalette(s, palette);
  for (int y = 0; y < desc.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &desc.pixels[y * desc.width],
                desc.width);
  }
  if (keyed) SDL_SetColorKey(s, SDL_TRUE, 0);
  return s;
}

class SdlFrame {
 public:
  explicit SdlFrame(const Frame& f) : frame_(f) {
    palette_ = SDL_AllocPalette(256);
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i) {
      colors[i] = {f.sheet.colors[i].red, f.sheet.colors[i].green, f.sheet.colors[i].blue, 255};
    }
    SDL_SetPaletteColors(palette_, colors, 0, 256);
    buffer_ = SDL_CreateRGBSurfaceWithFormat(0, Frame::kBufferWidth, Frame::kBufferHeight, 8,
                                             SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(buffer_, palette_);
    sheet_ = IndexedSurface(f.sheet, palette_, false);
    for (const auto& p : f.pictures) pictures_.push_back(IndexedSurface(p, palette_, true));
    target_ = SDL_CreateRGBSurfaceWithFormat(0, Frame::kBufferWidth, Frame::kBufferHeight, 32,
                                             SDL_PIXELFORMAT_RGB888);
  }
  ~SdlFrame() {
    for (SDL_Surface* s : pictures_) SDL_FreeSurface(s);
    SDL_FreeSurface(sheet_);
    SDL_FreeSurface(buffer_);
    SDL_FreeSurface(target_);
    SDL_FreePalette(palette_);
  }

  void Compose() {
    const int32_t sx = frame_.scroll_x, sy = frame_.scroll_y;
    for (int32_t row = sy >> 5; row < (Frame::kViewHeight + sy + 31) >> 5; ++row) {
      for (int32_t col = sx >> 5; col < (Frame::kViewWidth + sx + 31) >> 5; ++col) {
        const int c = frame_.map[(col % 8) + 8 * (row % 8)];
        SDL_Rect src{32 * (c % 8), 32 * (c / 8), 32, 32};
        SDL_Rect dst{32 * col - sx, 32 * row - sy, 32, 32};
        SDL_BlitSurface(sheet_, &src, buffer_, &dst);
      }
    }
    for (const FrameObject& o : frame_.objects) {
      SDL_Rect src{o.src_x, o.src_y, o.w, o.h};
      SDL_Rect dst{o.x, o.y, o.w, o.h};
      SDL_BlitSurface(pictures_[o.picture], &src, buffer_, &dst);
    }
  }
  void Present() {
    SDL_Rect src{0, 0, Frame::kViewWidth, Frame::kViewHeight};
    SDL_Rect dst = src;
    SDL_BlitSurface(buffer_, &src, target_, &dst);
  }
  const SDL_Surface* buffer() const { return buffer_; }
  const SDL_Surface* target() const { return target_; }

 private:
  const Frame& frame_;
  SDL_Palette* palette_;
  SDL_Surface* buffer_;
  SDL_Surface* sheet_;
  std::vector<SDL_Surface*> pictures_;
  SDL_Surface* target_;
};

// The bytes each step moves, copied once with memcpy.
struct MemcpyFrame {
  std::vector<uint8_t> from = std::vector<uint8_t>(Frame::kViewWidth * Frame::kViewHeight * 4, 1);
  std::vector<uint8_t> to = std::vector<uint8_t>(from.size());
  void Compose() { std::memcpy(to.data(), from.data(), Frame::kViewWidth * Frame::kViewHeight); }
  void Present() { std::memcpy(to.data(), from.data(), to.size()); }
};

struct Contestants {
  Frame frame = MakeTypicalFrame();
  EngineFrame engine{frame};
  SdlFrame sdl{frame};
  MemcpyFrame memcpy_frame;
};

Contestants& Shared() {
  static Contestants c;
  return c;
}

// Both compositors must produce the same picture, or the timing compares different work.
bool SamePicture(Contestants& c, PresentPath path) {
  c.engine.Compose();
  c.engine.PresentWith(path);
  c.sdl.Compose();
  c.sdl.Present();
  const SDL_Surface* b = c.sdl.buffer();
  const SDL_Surface* t = c.sdl.target();
  for (int y = 0; y < Frame::kViewHeight; ++y) {
    const uint8_t* sdl_row = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    if (std::memcmp(c.engine.store().Row(y), sdl_row, Frame::kBufferWidth) != 0) return false;
    const uint32_t* sdl_target =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) + y * t->pitch);
    for (int x = 0; x < Frame::kViewWidth; ++x) {
      if ((sdl_target[x] & 0xFFFFFF) != c.engine.target()[y * Frame::kBufferWidth + x])
        return false;
    }
  }
  return true;
}

template <typename Step>
void Run(benchmark::State& state, Step step) {
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
}

void BM_Compose_Engine(benchmark::State& s) {
  Run(s, [] { Shared().engine.Compose(); });
}
void BM_Compose_SDL2(benchmark::State& s) {
  Run(s, [] { Shared().sdl.Compose(); });
}
void BM_Compose_Memcpy(benchmark::State& s) {
  Run(s, [] { Shared().memcpy_frame.Compose(); });
}
void BM_Present_Engine(benchmark::State& s) {
  Run(s, [] { Shared().engine.Present(); });
}
void BM_Present_Engine_Path(benchmark::State& s) {
  const auto path = static_cast<PresentPath>(s.range(0));
  if (!CanPresentWith(path)) {
    s.SkipWithError("this processor lacks the path");
    return;
  }
  s.SetLabel(PresentPathName(path));
  Run(s, [path] { Shared().engine.PresentWith(path); });
}
void BM_Present_SDL2(benchmark::State& s) {
  Run(s, [] { Shared().sdl.Present(); });
}
void BM_Present_Memcpy(benchmark::State& s) {
  Run(s, [] { Shared().memcpy_frame.Present(); });
}
BENCHMARK(BM_Compose_Engine);
BENCHMARK(BM_Compose_SDL2);
BENCHMARK(BM_Compose_Memcpy);
BENCHMARK(BM_Present_Engine);
BENCHMARK(BM_Present_Engine_Path)
    ->Arg(static_cast<int>(PresentPath::kVbmi))
    ->Arg(static_cast<int>(PresentPath::kPortable))
    ->Arg(static_cast<int>(PresentPath::kPlain));
BENCHMARK(BM_Present_SDL2);
BENCHMARK(BM_Present_Memcpy);

// Processor time of this thread, so that other processes on a busy machine do not count.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double Seconds(const std::function<void()>& step, int repeats) {
  const double start = ThreadSeconds();
  for (int i = 0; i < repeats; ++i) step();
  return ThreadSeconds() - start;
}

// Median over rounds of (engine time / SDL2 time), the two timed back to back, taking turns
// at going first so that neither always runs on a warmer cache.
double MedianRatio(const std::function<void()>& engine, const std::function<void()>& sdl,
                   int rounds) {
  constexpr int kRepeats = 40;
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    double ours, theirs;
    if (r % 2 == 0) {
      ours = Seconds(engine, kRepeats);
      theirs = Seconds(sdl, kRepeats);
    } else {
      theirs = Seconds(sdl, kRepeats);
      ours = Seconds(engine, kRepeats);
    }
    ratios.push_back(ours / theirs);
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

int TakeRounds(int& argc, char** argv) {
  int rounds = 101;
  const std::string flag = "--ratio_rounds=";
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).rfind(flag, 0) == 0) {
      rounds = std::max(1, std::atoi(argv[i] + flag.size()));
    } else {
      argv[out++] = argv[i];
    }
  }
  argc = out;
  return rounds;
}

}  // namespace
}  // namespace zbx::bench

int main(int argc, char** argv) {
  using namespace zbx;
  using namespace zbx::bench;
  const int rounds = TakeRounds(argc, argv);
  benchmark::Initialize(&argc, argv);
  Contestants& c = Shared();
  c.engine.PreparePairs();
  const PresentPath paths[] = {PresentPath::kFastest, PresentPath::kVbmi, PresentPath::kPortable,
                               PresentPath::kPlain};
  for (PresentPath path : paths) {
    if (CanPresentWith(path) && !SamePicture(c, path)) {
      std::fprintf(stderr, "the engine (%s) and SDL2 drew different pictures\n",
                   PresentPathName(path));
      return 1;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double compose = MedianRatio([&] { c.engine.Compose(); }, [&] { c.sdl.Compose(); }, rounds);
  std::printf("compose_vs_sdl2 %.3f\n", compose);
  // The fastest path (what this processor takes), then every path it can run, each forced.
  std::printf("present_vs_sdl2 %.3f (%s)\n",
              MedianRatio([&] { c.engine.Present(); }, [&] { c.sdl.Present(); }, rounds),
              PresentPathName(FastestPresentPath()));
  for (PresentPath path : paths) {
    if (path == PresentPath::kFastest || !CanPresentWith(path)) continue;
    const double r =
        MedianRatio([&] { c.engine.PresentWith(path); }, [&] { c.sdl.Present(); }, rounds);
    std::printf("present_%s_vs_sdl2 %.3f\n", PresentPathName(path), r);
  }
  return 0;
}
