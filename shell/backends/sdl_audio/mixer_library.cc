/*
 * Looks up the mixer's functions by name at run time and fills one static table that all callers
 * share.
 */
#include "shell/backends/sdl_audio/mixer_library.h"

#include <initializer_list>

namespace zbx {
namespace {

// F is deduced from the field, so nothing checks the signature: the field's type must match the
// library's function.
template <typename F>
bool Find(void* library, const char* name, F* to) {
  *to = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return *to != nullptr;
}

const MixerLibrary* Load() {
  static MixerLibrary api{};
  void* library = nullptr;
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
    if ((library = SDL_LoadObject(name)) != nullptr) break;
  }
  if (library == nullptr) return nullptr;
  // The chain stops at the first missing name, and a partly filled table is never handed out.
  const bool all = Find(library, "Mix_OpenAudio", &api.OpenAudio) &&
                   Find(library, "Mix_CloseAudio", &api.CloseAudio) &&
                   Find(library, "Mix_AllocateChannels", &api.AllocateChannels) &&
                   Find(library, "Mix_LoadWAV_RW", &api.LoadWAV_RW) &&
                   Find(library, "Mix_FreeChunk", &api.FreeChunk) &&
                   Find(library, "Mix_PlayChannelTimed", &api.PlayChannelTimed) &&
                   Find(library, "Mix_HaltChannel", &api.HaltChannel) &&
                   Find(library, "Mix_Playing", &api.Playing);
  // Kept loaded for the rest of the program: its audio thread may still run its code.
  return all ? &api : nullptr;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary() {
  // Initialised once, even with several threads calling; a null result is kept too, so a failed
  // load is not retried.
  static const MixerLibrary* const api = Load();
  return api;
}

}  // namespace zbx
