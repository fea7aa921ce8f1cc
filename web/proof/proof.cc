// A small program built against the browser build's libraries, to try them and the page on
// their own: a 640 x 480 window drawn in software, text through SDL2_ttf with a cut-down font,
// a counter of starts in SQLite in the stored program folder, waits that let the page run, a
// click sound. Not part of the game.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The drawing is done into a plain pixel array, which is uploaded to a streaming texture,
// presented, and timed for the page. Calls to the page go through the JavaScript wrappers, and
// page_wait is the asynchronous one, suspending the C++ code until its promise settles. After each
// frame the main loop handles events until a click asks for a new picture or Q ends the program.
// The start count and the sound bytes are made once, before the loop.
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.zbxPage.waitInput(ms); });
EM_JS(void, page_frame, (double ms), { Module.zbxPage.framePresented(ms); });
EM_JS(void, page_ended, (), { Module.zbxPage.ended(); });
// slice copies the bytes out of the WebAssembly heap, so the page's array does not depend on the
// C++ buffer afterwards.
EM_JS(int, page_sound, (const uint8_t* wav, int size), {
  return Module.zbxPage.soundStart(HEAPU8.slice(wav, wav + size)) ? 1 : 0;
});

namespace {

// The row is inserted before counting, so the result includes this start: 1 on a new database. It
// is -1 when the open or the query fails.
int CountStart(const char* path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path, &db) != SQLITE_OK) return -1;
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS starts(n INTEGER); INSERT INTO starts VALUES(1);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM starts", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

// Builds a mono 8-bit WAV in memory: 22050 / 8 = 2756 one-byte frames after a 44-byte header, 2800
// bytes in all.
std::vector<uint8_t> Beep() {
  const int rate = 22050, frames = rate / 8;
  std::vector<uint8_t> w(44 + frames, 128);
  auto put32 = [&](int o, uint32_t v) { for (int i = 0; i < 4; ++i) w[o + i] = v >> (8 * i); };
  auto put16 = [&](int o, uint16_t v) { w[o] = v & 0xFF; w[o + 1] = v >> 8; };
  // The RIFF size leaves out its own first 8 bytes: 2800 - 8 = 2792, which is 36 + frames.
  std::copy_n("RIFF", 4, w.begin()); put32(4, 36 + frames); std::copy_n("WAVEfmt ", 8, w.begin() + 8);
  put32(16, 16); put16(20, 1); put16(22, 1); put32(24, rate); put32(28, rate); put16(32, 1);
  put16(34, 8); std::copy_n("data", 4, w.begin() + 36); put32(40, frames);
  // A square wave 52 either side of the silent level 128; it flips every 25 samples, so 22050 / 50
  // gives 441 Hz.
  for (int i = 0; i < frames; ++i) w[44 + i] = (i / 25) % 2 ? 180 : 76;
  return w;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("proof", 0, 0, 640, 480, 0);
  SDL_Renderer* ren = SDL_CreateRenderer(win, -1, 0);
  SDL_Texture* tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       640, 480);
  const std::string dist = std::getenv("ZBX_WEB_DIST") ? std::getenv("ZBX_WEB_DIST") : "/";
  TTF_Font* font = TTF_OpenFont((dist + "/fonts/ipag.ttf").c_str(), 24);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // SQLite creates a missing database file but not its directories, so these come first, parent
  // before child. On later starts they already exist and the failed mkdir is harmless.
  mkdir("/zubrix/.config", 0700);
  mkdir("/zubrix/.config/zubrix", 0700);
  const int starts = CountStart("/zubrix/.config/zubrix/proof.db");
  std::printf("proof: starts=%d\n", starts);
  const std::vector<uint8_t> beep = Beep();
  std::vector<uint32_t> pixels(640 * 480);
  int clicks = 0;
  bool running = true;
  while (running) {
    const double t0 = emscripten_get_now();
    std::fill(pixels.begin(), pixels.end(), 0x00102040u + clicks * 8);
    char text[128];
    std::snprintf(text, sizeof text, "ズブリクス 漢字 start %d click %d", starts, clicks);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (s) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      for (int y = 0; y < c->h && y + 200 < 480; ++y)
        for (int x = 0; x < c->w && x + 40 < 640; ++x) {
          // pitch is in bytes, hence the division by 4 to index 32-bit pixels; the top byte is
          // alpha.
          const uint32_t a = static_cast<const uint32_t*>(c->pixels)[y * c->pitch / 4 + x] >> 24;
          if (a > 0) pixels[(y + 200) * 640 + x + 40] = a * 0x010101u;
        }
      SDL_FreeSurface(c);
      SDL_FreeSurface(s);
    }
    SDL_UpdateTexture(tex, nullptr, pixels.data(), 640 * 4);
    SDL_RenderClear(ren);
    SDL_RenderCopy(ren, tex, nullptr, nullptr);
    SDL_RenderPresent(ren);
    page_frame(emscripten_get_now() - t0);
    SDL_Event e;
    bool redraw = false;
    while (!redraw && running) {
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          ++clicks;
          std::printf("proof: click %d at %d,%d sound=%d\n", clicks, e.button.x, e.button.y,
                      page_sound(beep.data(), static_cast<int>(beep.size())));
          redraw = true;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q) running = false;
      }
      // Skipped after a click or Q, so neither is held up by the wait.
      if (!redraw && running) page_wait(1000);
    }
  }
  page_ended();
  return 0;
}
