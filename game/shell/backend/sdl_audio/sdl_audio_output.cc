#include "game/shell/backend/sdl_audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zbx {
namespace {

constexpr int kChannel = 0;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("sound off: %s", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    SDL_Log("sound off: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(1);
  open_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  Stop();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Start(const SoundClip& clip) {
  if (!open_) return false;
  Stop();
  // The mixer converts the samples into a chunk of its own, so the clip's bytes may go.
  SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
  if (rw == nullptr) return false;
  chunk_ = Mix_LoadWAV_RW(rw, 1);
  if (chunk_ == nullptr) return false;
  return Mix_PlayChannel(kChannel, chunk_, 0) == kChannel;
}

void SdlAudioOutput::Stop() {
  if (!open_) return;
  Mix_HaltChannel(kChannel);
  if (chunk_ != nullptr) {
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
}

bool SdlAudioOutput::IsPlaying() const { return open_ && Mix_Playing(kChannel) != 0; }

}  // namespace zbx
