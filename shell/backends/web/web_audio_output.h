#pragma once

#include "shell/sound/audio_output.h"

namespace zbx {

// The browser's sound output: the page plays each clip through WebAudio, one at a time, so a new
// sound stops the one playing, as on the desktop. Before the person's first gesture the page
// cannot play, and Start returns false (the game runs silent, as without a sound device).
class WebAudioOutput final : public AudioOutput {
 public:
  bool Start(const SoundClip& clip) override;
  void Stop() override;
  bool IsPlaying() const override;
};

}  // namespace zbx
