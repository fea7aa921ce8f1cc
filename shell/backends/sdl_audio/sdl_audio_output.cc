#include "shell/backends/sdl_audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zbx {
namespace {

constexpr int kChannel = 0;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

// The audio libraries under SDL (ALSA above all) tell of a machine without a sound card on
// standard error, a page at a time. While a device is being opened their words go nowhere;
// the game says in one line that sound is off.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds idle_close) : idle_close_(idle_close) {
  std::string why;
  {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else if (!OpenDevice()) {
      why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!why.empty()) {
    std::fprintf(stderr, "sound is off: %s\n", why.c_str());
    return;
  }
  usable_ = true;
  last_sound_ = SteadyClock::now();
  closer_ = std::thread([this] { CloseWhenIdle(); });
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!usable_) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  closer_.join();
  std::lock_guard lock(mutex_);
  CloseDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::OpenDevice() {
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) return false;
  Mix_AllocateChannels(1);
  device_open_ = true;
  return true;
}

void SdlAudioOutput::CloseDevice() {
  if (!device_open_) return;
  StopLocked();
  Mix_CloseAudio();
  device_open_ = false;
}

bool SdlAudioOutput::Start(const SoundClip& clip) {
  if (!usable_) return false;
  std::lock_guard lock(mutex_);
  StopLocked();
  if (!device_open_) {
    QuietStandardError quiet;
    if (!OpenDevice()) return false;
  }
  last_sound_ = SteadyClock::now();
  wake_.notify_all();
  // The mixer converts the samples into a chunk of its own, so the clip's bytes may go.
  SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
  if (rw == nullptr) return false;
  chunk_ = Mix_LoadWAV_RW(rw, 1);
  if (chunk_ == nullptr) return false;
  return Mix_PlayChannel(kChannel, chunk_, 0) == kChannel;
}

void SdlAudioOutput::Stop() {
  if (!usable_) return;
  std::lock_guard lock(mutex_);
  StopLocked();
}

void SdlAudioOutput::StopLocked() {
  if (!device_open_) return;
  Mix_HaltChannel(kChannel);
  if (chunk_ != nullptr) {
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
}

bool SdlAudioOutput::IsPlaying() const {
  if (!usable_) return false;
  std::lock_guard lock(mutex_);
  return device_open_ && Mix_Playing(kChannel) != 0;
}

bool SdlAudioOutput::device_open() const {
  std::lock_guard lock(mutex_);
  return device_open_;
}

// Runs on its own thread: sleeps while the device is closed, and closes it once nothing has
// played for idle_close_ (a sound still playing counts as activity).
void SdlAudioOutput::CloseWhenIdle() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (!device_open_) {
      wake_.wait(lock);
      continue;
    }
    if (Mix_Playing(kChannel) != 0) last_sound_ = SteadyClock::now();
    const auto due = last_sound_ + idle_close_;
    if (SteadyClock::now() >= due) {
      CloseDevice();
      continue;
    }
    wake_.wait_until(lock, due);
  }
}

}  // namespace zbx
