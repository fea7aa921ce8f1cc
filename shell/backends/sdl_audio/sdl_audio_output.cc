#include "shell/backends/sdl_audio/sdl_audio_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "shell/backends/sdl_audio/mixer_library.h"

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

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds idle_close) : idle_close_(idle_close) {}

SdlAudioOutput::~SdlAudioOutput() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  if (closer_.joinable()) closer_.join();
  std::lock_guard lock(mutex_);
  if (sound_ != Sound::kWorks) return;
  CloseDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::is_open() const {
  std::lock_guard lock(mutex_);
  return sound_ != Sound::kMissing;
}

// The first sound sets up SDL's audio and the mixer; a failure leaves the game silent for good
// and is told in one line.
bool SdlAudioOutput::Prepare() {
  if (sound_ != Sound::kUntried) return sound_ == Sound::kWorks;
  sound_ = Sound::kMissing;
  std::string why;
  {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else if ((mixer_ = LoadMixerLibrary()) == nullptr) {
      why = std::string("no SDL2_mixer (") + SDL_GetError() + ")";
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else if (!OpenDevice()) {
      why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!why.empty()) {
    std::fprintf(stderr, "sound is off: %s\n", why.c_str());
    return false;
  }
  sound_ = Sound::kWorks;
  closer_ = std::thread([this] { CloseWhenIdle(); });
  return true;
}

bool SdlAudioOutput::OpenDevice() {
  if (mixer_->OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) return false;
  mixer_->AllocateChannels(1);
  device_open_ = true;
  return true;
}

void SdlAudioOutput::CloseDevice() {
  if (!device_open_) return;
  StopLocked();
  mixer_->CloseAudio();
  device_open_ = false;
}

bool SdlAudioOutput::Start(const SoundClip& clip) {
  std::lock_guard lock(mutex_);
  if (!Prepare()) return false;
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
  chunk_ = mixer_->LoadWAV_RW(rw, 1);
  if (chunk_ == nullptr) return false;
  return mixer_->PlayChannelTimed(kChannel, chunk_, 0, -1) == kChannel;
}

void SdlAudioOutput::Stop() {
  std::lock_guard lock(mutex_);
  StopLocked();
}

void SdlAudioOutput::StopLocked() {
  if (!device_open_) return;
  mixer_->HaltChannel(kChannel);
  if (chunk_ != nullptr) {
    mixer_->FreeChunk(chunk_);
    chunk_ = nullptr;
  }
}

bool SdlAudioOutput::IsPlaying() const {
  std::lock_guard lock(mutex_);
  return device_open_ && mixer_->Playing(kChannel) != 0;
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
    if (mixer_->Playing(kChannel) != 0) last_sound_ = SteadyClock::now();
    const auto due = last_sound_ + idle_close_;
    if (SteadyClock::now() >= due) {
      CloseDevice();
      continue;
    }
    wake_.wait_until(lock, due);
  }
}

}  // namespace zbx
