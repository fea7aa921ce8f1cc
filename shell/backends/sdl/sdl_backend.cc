#include "shell/backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "shell/backends/sdl/x11_wakeup_errors.h"
#include "shell/display/key_codes.h"

#ifdef __EMSCRIPTEN__
// In the browser the page around the canvas scales it, offers full screen, and lets the
// program wait (shell/backends/web).
#include "shell/backends/web/web_page.h"
#define ZBX_IN_BROWSER 1
#else
#define ZBX_IN_BROWSER 0
#endif

namespace zbx {
namespace {

int KeyCodeOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE:
      return kKeyBack;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kKeyAlt;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_PAGEUP:
      return kKeyPageUp;
    case SDLK_PAGEDOWN:
      return kKeyPageDown;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_DELETE:
      return kKeyDelete;
    default:
      break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + (k - SDLK_F1);
  return 0;
}

int ShiftOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? kShiftBit : 0) | ((mod & KMOD_CTRL) ? kCtrlBit : 0) |
         ((mod & KMOD_ALT) ? kAltBit : 0);
}

int ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

int HeldButtons(Uint32 state) {
  return ((state & SDL_BUTTON_LMASK) ? kLeftButton : 0) |
         ((state & SDL_BUTTON_RMASK) ? kRightButton : 0) |
         ((state & SDL_BUTTON_MMASK) ? kMiddleButton : 0);
}

// A 640 x 480 picture a few times a second needs no GPU, and the GL stack SDL would load for
// the window's framebuffer costs some 85 MiB of resident memory. The environment still takes
// precedence.
void UseSoftwareFramebuffer() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

// 32-bit surfaces with red, green and blue where the display has them take the display's pixels
// as they are (plus an opaque alpha); anything else goes through SDL's conversion.
bool TakesDisplayPixels(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

WindowPixels PixelsOf(SDL_Surface* s) {
  return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch, s->format->Amask};
}

SDL_Rect ToSdl(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

uint64_t SdlClock::NowMs() const { return SDL_GetTicks64(); }
void SdlClock::Sleep(uint64_t ms) {
#if ZBX_IN_BROWSER
  web::Sleep(static_cast<int>(std::min<uint64_t>(ms, 1 << 30)));
#else
  SDL_Delay(static_cast<Uint32>(ms));
#endif
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string* error) {
  IgnoreLateWakeupErrors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  const char* env = std::getenv("ZBX_WINDOWED");
  b->windowed_only_ = options.windowed_only || (env != nullptr && std::strcmp(env, "1") == 0);
  const char* touch = std::getenv("ZBX_TOUCH");
  b->touch_play_ = touch != nullptr && std::strcmp(touch, "1") == 0;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    b->desktop_ = {mode.w, mode.h, 32};
  } else {
    b->desktop_ = {1024, 768, 32};
  }
  // The largest whole-number scale that leaves room for the desktop's own decorations.
  b->scale_ = std::max(1, std::min(b->desktop_.width * 9 / 10 / kDisplayWidth,
                                   b->desktop_.height * 9 / 10 / kDisplayHeight));
  Uint32 window_flags = SDL_WINDOW_RESIZABLE;
#if ZBX_IN_BROWSER
  // The canvas keeps the display's own size; the page scales it. SDL must not pause the
  // program at every picture: it pauses only while it waits.
  b->scale_ = 1;
  window_flags = 0;
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
  b->work_started_ = web::Now();
#endif
  UseSoftwareFramebuffer();
  b->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kDisplayWidth * b->scale_, kDisplayHeight * b->scale_, window_flags);
  if (b->window_ == nullptr || SDL_GetWindowSurface(b->window_) == nullptr) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(b->window_, &w, &h);
  b->placement_ = PlacePicture(w, h, kDisplayWidth, kDisplayHeight);
  // The hourglass is made when first shown: loading a pointer from the theme is a few
  // milliseconds of start-up.
  b->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  b->text_ = std::make_unique<TtfTextRenderer>(FontFileCache::DefaultPath());
  return b;
}

SdlBackend::~SdlBackend() {
  text_.reset();
  if (custom_ != nullptr) SDL_FreeCursor(custom_);
  if (wait_ != nullptr) SDL_FreeCursor(wait_);
  if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

bool SdlBackend::WaitEvent(std::optional<uint64_t> deadline_ms, InputEvent* event) {
#if ZBX_IN_BROWSER
  // The browser delivers input only while the program pauses: poll, let the page run until
  // input comes or the deadline, poll again. Without input the loop turns (as at a deadline),
  // so that what the page asked for meanwhile is seen.
  SDL_Event e;
  for (int round = 0; round < 2; ++round) {
    while (SDL_PollEvent(&e)) {
      if (Translate(&e, event)) {
        work_started_ = web::Now();
        return true;
      }
    }
    const uint64_t now = clock_.NowMs();
    if (round == 1 || (deadline_ms && now >= *deadline_ms)) break;
    web::WaitForInput(deadline_ms ? static_cast<int>(std::min<uint64_t>(*deadline_ms - now, 1000))
                                  : 1000);
  }
  work_started_ = web::Now();
  return false;
#endif
  for (;;) {
    int timeout = -1;
    if (deadline_ms) {
      const uint64_t now = clock_.NowMs();
      timeout = *deadline_ms > now
                    ? static_cast<int>(std::min<uint64_t>(*deadline_ms - now, 1 << 30))
                    : 0;
    }
    SDL_Event e;
    const int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
    if (got == 0) {
      if (deadline_ms && clock_.NowMs() >= *deadline_ms) return false;
      continue;
    }
    if (Translate(&e, event)) return true;
  }
}

bool SdlBackend::Translate(const void* raw, InputEvent* out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      *out = {InputType::kQuit};
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        *out = {e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? InputType::kFocusLost
                                                             : InputType::kFocusGained};
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Redraw();
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode k = e.key.keysym.sym;
      if (e.type == SDL_KEYDOWN && (k == SDLK_RETURN || k == SDLK_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT)) {
        // In the browser the page answers the key itself, inside the person's gesture.
        if (e.key.repeat == 0 && !ZBX_IN_BROWSER) ApplyFullScreen(!full_screen_);
        return false;
      }
      const int code = KeyCodeOf(k);
      if (code == 0) return false;
      *out = {e.type == SDL_KEYDOWN ? InputType::kKeyDown : InputType::kKeyUp, code,
              ShiftOf(e.key.keysym.mod)};
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = ButtonOf(e.button.button);
      if (b == 0) return false;
      const Point p = ToDisplay(e.button.x, e.button.y);
      *out = {e.type == SDL_MOUSEBUTTONDOWN ? InputType::kMouseDown : InputType::kMouseUp,
              0,
              ShiftOf(SDL_GetModState()),
              b,
              p.x,
              p.y};
      pointer_x_ = p.x;
      pointer_y_ = p.y;
      return true;
    }
    case SDL_MOUSEMOTION: {
      const Point p = ToDisplay(e.motion.x, e.motion.y);
      *out = {InputType::kMouseMove,       0,   ShiftOf(SDL_GetModState()),
              HeldButtons(e.motion.state), p.x, p.y};
      pointer_x_ = p.x;
      pointer_y_ = p.y;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches == 0) return false;
      *out = {InputType::kMouseWheel,
              0,
              ShiftOf(SDL_GetModState()),
              0,
              pointer_x_,
              pointer_y_,
              notches};
      return true;
    }
    default:
      return false;
  }
}

void SdlBackend::Present(const Surface& display) {
  shown_ = &display;
  Draw(display, false);
#if ZBX_IN_BROWSER
  web::FramePresented(web::Now() - work_started_);
#endif
}

void SdlBackend::Redraw() {
  bool resized = false;
  if (WindowSurface(&resized) == nullptr) return;
  if (resized && shown_ != nullptr) {
    Draw(*shown_, true);
  } else {
    // The surface still holds the picture and its borders: send it again as it is.
    SDL_UpdateWindowSurface(window_);
  }
}

SDL_Surface* SdlBackend::WindowSurface(bool* resized) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  *resized = false;
  if (s == nullptr) return nullptr;
  if (s->w != surface_width_ || s->h != surface_height_) {
    // A new surface (the window was resized): its contents are undefined.
    surface_width_ = s->w;
    surface_height_ = s->h;
    placement_ = PlacePicture(s->w, s->h, kDisplayWidth, kDisplayHeight);
    *resized = true;
  }
  return s;
}

void SdlBackend::Draw(const Surface& display, bool whole) {
  bool resized = false;
  SDL_Surface* s = WindowSurface(&resized);
  if (s == nullptr) return;
  whole = whole || resized;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const Rect picture = placement_.rect(display);
  if (resized) ClearAroundPicture(PixelsOf(s), picture);
  if (TakesDisplayPixels(s)) {
    DrawScaledPicture(display, PixelsOf(s), placement_);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  } else {
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(display.pixels().data()), display.width(), display.height(), 32,
        display.width() * 4, SDL_PIXELFORMAT_XRGB8888);
    if (from == nullptr) return;
    SDL_Rect to = ToSdl(picture);
    SDL_BlitScaled(from, nullptr, s, &to);
    SDL_FreeSurface(from);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const SDL_Rect shown = ToSdl(picture.Intersect({0, 0, s->w, s->h}));
  if (shown.w > 0 && shown.h > 0) SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
}

Point SdlBackend::ToDisplay(int window_x, int window_y) const {
  return placement_.ToPicture(window_x, window_y);
}

void SdlBackend::SetPointer(PointerShape shape, const PointerImage* image) {
  if (shape == PointerShape::kCustom && image != nullptr && !image->empty()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->argb.data()),
                                                        image->width, image->height, 32,
                                                        image->width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* c = s != nullptr ? SDL_CreateColorCursor(s, image->hot_x, image->hot_y) : nullptr;
    if (s != nullptr) SDL_FreeSurface(s);
    if (c != nullptr) {
      SDL_SetCursor(c);
      if (custom_ != nullptr) SDL_FreeCursor(custom_);
      custom_ = c;
      return;
    }
  }
  if (shape == PointerShape::kHourglass && wait_ == nullptr)
    wait_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  SDL_SetCursor(shape == PointerShape::kHourglass && wait_ != nullptr ? wait_ : arrow_);
}

void SdlBackend::WarpPointer(int x, int y) {
  const Point w = placement_.ToWindow(x, y);
  SDL_WarpMouseInWindow(window_, w.x, w.y);
}

bool SdlBackend::touch_play() const {
#if ZBX_IN_BROWSER
  return touch_play_ || web::TouchPlayWanted();
#else
  return touch_play_;
#endif
}

void SdlBackend::SetFullScreen(bool on) { ApplyFullScreen(on && !windowed_only_); }

void SdlBackend::ApplyFullScreen(bool on) {
  if (on == full_screen_) return;
  full_screen_ = on;
#if ZBX_IN_BROWSER
  // The page already fills the browser window; full screen is the person's to ask for.
  if (!on) web::LeaveFullScreen();
  return;
#endif
  if (on) {
    // Full screen is the window manager's business; with none (a bare X server, a kiosk) the
    // window would keep its size while SDL draws for the whole screen. Covering the screen
    // first makes both cases right.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) {
    SDL_SetWindowSize(window_, kDisplayWidth * scale_, kDisplayHeight * scale_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  Redraw();
}

}  // namespace zbx
