/*
 * Traces each request, checks the WAV bytes, copies them into the one sound buffer and hands the
 * output a view of that copy. PlayEffect and PlayFile both end in Play, which parses before it
 * touches the output, so bad data leaves the current sound running.
 */
#include "shell/sound/sound_player.h"

#include <fstream>
#include <iterator>

namespace zbx {
namespace {

const char* ModeName(SoundMode mode) {
  switch (mode) {
    case SoundMode::kAsync:
      return "async";
    case SoundMode::kWait:
      return "wait";
    case SoundMode::kWaitIfIdle:
      return "wait-if-idle";
  }
  return "";
}

}  // namespace

SoundPlayer::SoundPlayer(AudioOutput& output, Clock& clock, TraceSink* trace)
    : output_(output), clock_(clock), trace_(trace) {}

bool SoundPlayer::PlayEffect(int id, std::span<const uint8_t> wav, SoundMode mode) {
  const std::string label = std::to_string(id);
  if (trace_ != nullptr) trace_->TraceLine("sound " + label + " " + ModeName(mode));
  // The request is traced before this test, so a missing sound still shows up in the trace.
  if (wav.empty()) return false;
  return Play(wav, label, mode);
}

bool SoundPlayer::PlayFile(const std::filesystem::path& path) {
  const std::string label = "file " + path.filename().string();
  if (trace_ != nullptr) trace_->TraceLine("sound " + label);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return Play(bytes, label, SoundMode::kAsync);
}

bool SoundPlayer::Play(std::span<const uint8_t> wav, std::string_view label, SoundMode mode) {
  std::optional<WavInfo> info = ParseWav(wav);
  if (!info) return false;
  // A sound that must not interrupt another leaves the playing one and its bytes alone.
  if (mode == SoundMode::kWaitIfIdle && output_.IsPlaying()) return false;
  // Stop before the buffer changes: the playing sound may still read from it.
  output_.Stop();
  // The copy must outlive the call: PlayFile's bytes are a local vector that is gone when it
  // returns.
  sound_buffer_.assign(wav.begin(), wav.end());
  if (!output_.Start({sound_buffer_, *info, label})) return false;
  // 8706 bytes at 11025 bytes per second hold the caller for 790 ms.
  if (mode != SoundMode::kAsync) clock_.Sleep(info->LengthMs());
  return true;
}

}  // namespace zbx
