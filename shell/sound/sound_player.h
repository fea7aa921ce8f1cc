#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/clock.h"
#include "shell/core/trace_sink.h"
#include "shell/sound/audio_output.h"

namespace zbx {

enum class SoundMode {
  kAsync,       // start and return; a new sound stops the one playing
  kWait,        // start and hold the caller until the sound has ended
  kWaitIfIdle,  // as kWait, but only when nothing is playing; otherwise play nothing
};

// The game's sound routine. The bytes of the sound last started stay in `sound_buffer()` until
// the next started sound replaces them. Every request is reported to the trace sink as
// "sound ID async|wait|wait-if-idle" or "sound file NAME". Nothing plays, and no default sound
// either, when a sound is missing or not a valid WAV file; the call then returns false.
class SoundPlayer {
 public:
  SoundPlayer(AudioOutput& output, Clock& clock, TraceSink* trace = nullptr);

  // Sound effect `id` from the WAV bytes `wav` in memory (empty when the program has no such
  // sound), in the given mode.
  bool PlayEffect(int id, std::span<const uint8_t> wav, SoundMode mode = SoundMode::kAsync);

  // A WAV file, asynchronously (the new-player screen's buzzer).
  bool PlayFile(const std::filesystem::path& path);

  bool IsPlaying() const { return output_.IsPlaying(); }
  const std::vector<uint8_t>& sound_buffer() const { return sound_buffer_; }
  void set_trace(TraceSink* trace) { trace_ = trace; }

 private:
  bool Play(std::span<const uint8_t> wav, std::string_view label, SoundMode mode);

  AudioOutput& output_;
  Clock& clock_;
  TraceSink* trace_;
  std::vector<uint8_t> sound_buffer_;
};

}  // namespace zbx
