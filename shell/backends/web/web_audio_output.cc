/*
 * Forwards each call to the page functions in zbx::web and keeps no state itself.
 */
#include "shell/backends/web/web_audio_output.h"

#include "shell/backends/web/web_page.h"

namespace zbx {

bool WebAudioOutput::Start(const SoundClip& clip) { return web::SoundStart(clip.wav); }

void WebAudioOutput::Stop() { web::SoundStop(); }

bool WebAudioOutput::IsPlaying() const { return web::SoundPlaying(); }

}  // namespace zbx
