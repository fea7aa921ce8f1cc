#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "shell/sound/audio_output.h"

struct Mix_Chunk;

namespace zbx {

// The real backend's sound output through SDL2_mixer: one channel, so a new sound stops the
// one playing. When no audio device can be opened the game runs silent: Start returns false.
//
// Nothing is opened before the first sound: SDL's audio, the mixer library (see
// mixer_library.h) and the device wait for it, so that start-up does not pay for them. An open
// device keeps SDL's audio thread waking for every buffer even when nothing plays, which is
// most of an idle game's processor time; so the device is closed once it has been silent for
// `idle_close`, and opened again by the next sound.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(std::chrono::milliseconds idle_close = std::chrono::seconds(2));
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool Start(const SoundClip& clip) override;
  void Stop() override;
  bool IsPlaying() const override;

  // Sound has not been found missing on this machine (no device could be opened).
  bool is_open() const;
  bool device_open() const;

 private:
  using SteadyClock = std::chrono::steady_clock;

  bool Prepare();
  bool OpenDevice();
  void CloseDevice();
  void StopLocked();
  void CloseWhenIdle();

  const std::chrono::milliseconds idle_close_;
  enum class Sound { kUntried, kWorks, kMissing };
  Sound sound_ = Sound::kUntried;
  const struct MixerLibrary* mixer_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool device_open_ = false;
  bool ending_ = false;
  SteadyClock::time_point last_sound_;
  Mix_Chunk* chunk_ = nullptr;
  std::thread closer_;
};

}  // namespace zbx
