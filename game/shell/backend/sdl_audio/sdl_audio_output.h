#pragma once

#include "game/shell/sound/audio_output.h"

struct Mix_Chunk;

namespace zbx {

// The real backend's sound output through SDL2_mixer: one channel, so a new sound stops the
// one playing. When no audio device can be opened the game runs silent: Start returns false.
class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool Start(const SoundClip& clip) override;
  void Stop() override;
  bool IsPlaying() const override;

  bool is_open() const { return open_; }

 private:
  bool open_ = false;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace zbx
