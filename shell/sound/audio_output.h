#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/sound/wav_info.h"

namespace zbx {

// One sound handed to an output: the whole WAV file's bytes, already checked by ParseWav.
// The bytes stay valid until the next Start or Stop.
struct SoundClip {
  std::span<const uint8_t> wav;
  WavInfo info;
  std::string_view label;  // "16" or "file Uge.wav", for recorders
};

// Where sounds are heard: the mixer of the real backend, or a recorder in headless runs.
// At most one sound plays at a time.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Stops the sound that is playing, if any, and starts `clip`; false if it cannot be played.
  virtual bool Start(const SoundClip& clip) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

}  // namespace zbx
