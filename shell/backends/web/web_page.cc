/*
 * Bridges C++ to the page's JavaScript object. Each zbx_page_ function runs one line of script,
 * and the zbx::web wrappers convert between its plain ints and pointers and the bools and spans
 * that callers use.
 */
#include "shell/backends/web/web_page.h"

#include <emscripten.h>

// The page object is handed to the program's module as Module.zbxPage (zubrix-page.js).
EM_ASYNC_JS(void, zbx_page_wait_input, (int ms), { await Module.zbxPage.waitInput(ms); });
EM_JS(void, zbx_page_frame, (double ms), { Module.zbxPage.framePresented(ms); });
EM_JS(void, zbx_page_leave_full_screen, (), { Module.zbxPage.leaveFullScreen(); });
EM_JS(int, zbx_page_touch_play, (), { return Module.zbxPage.touchControls ? 1 : 0; });
// The pointer is a byte index into HEAPU8. slice copies the bytes, so the page's array stays valid
// after the caller frees the clip.
EM_JS(int, zbx_page_sound_start, (const uint8_t* wav, int size),
      { return Module.zbxPage.soundStart(HEAPU8.slice(wav, wav + size)) ? 1 : 0; });
EM_JS(void, zbx_page_sound_stop, (), { Module.zbxPage.soundStop(); });
EM_JS(int, zbx_page_sound_playing, (), { return Module.zbxPage.soundPlaying() ? 1 : 0; });
EM_JS(void, zbx_page_ended, (), { Module.zbxPage.ended(); });

namespace zbx::web {

// The C++ stack is suspended here until the page's promise settles, so other browser callbacks may
// run before this returns.
void WaitForInput(int ms) { zbx_page_wait_input(ms); }
void Sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }
void FramePresented(double work_ms) { zbx_page_frame(work_ms); }
double Now() { return emscripten_get_now(); }
void LeaveFullScreen() { zbx_page_leave_full_screen(); }
bool TouchPlayWanted() { return zbx_page_touch_play() != 0; }

bool SoundStart(std::span<const uint8_t> wav) {
  return zbx_page_sound_start(wav.data(), static_cast<int>(wav.size())) != 0;
}
void SoundStop() { zbx_page_sound_stop(); }
bool SoundPlaying() { return zbx_page_sound_playing() != 0; }

void ProgramEnded() { zbx_page_ended(); }

}  // namespace zbx::web
