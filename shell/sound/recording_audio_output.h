#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/core/clock.h"
#include "shell/sound/audio_output.h"

namespace zbx {

// The headless backend's output: records each sound with its start and length and plays it in
// virtual time, so a sound started at t is playing until t + its length or until it is stopped.
class RecordingAudioOutput final : public AudioOutput {
 public:
  struct Record {
    std::string label;
    uint64_t start_ms;
    uint32_t length_ms;
    uint64_t end_ms;  // start + length, or the time it was stopped
  };

  explicit RecordingAudioOutput(const Clock& clock) : clock_(clock) {}

  bool Start(const SoundClip& clip) override;
  void Stop() override;
  bool IsPlaying() const override;

  const std::vector<Record>& records() const { return records_; }

 private:
  const Clock& clock_;
  std::vector<Record> records_;
};

}  // namespace zbx
