/*
 * Plays sounds in virtual time by appending a record for each start and comparing the clock with
 * the last record's end.
 */
#include "shell/sound/recording_audio_output.h"

namespace zbx {

bool RecordingAudioOutput::Start(const SoundClip& clip) {
  Stop();
  const uint64_t now = clock_.NowMs();
  const uint32_t length = clip.info.LengthMs();
  records_.push_back({std::string(clip.label), now, length, now + length});
  return true;
}

void RecordingAudioOutput::Stop() {
  // A sound that has already run out keeps its natural end.
  if (IsPlaying()) records_.back().end_ms = clock_.NowMs();
}

bool RecordingAudioOutput::IsPlaying() const {
  return !records_.empty() && clock_.NowMs() < records_.back().end_ms;
}

}  // namespace zbx
