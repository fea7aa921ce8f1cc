/*
 * Drives the sound player against a recording output and a virtual clock, so the tests can check
 * exact millisecond times without real waiting. Time moves only when a test advances the clock or
 * a waiting mode sleeps on it. The output's records show what was started and when it ended, while
 * the trace shows each request, including the refused ones.
 */
#include "shell/sound/sound_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "shell/sound/recording_audio_output.h"
#include "shell/testing/recording_trace_sink.h"
#include "shell/testing/temp_dir.h"
#include "shell/testing/test_wav.h"

namespace zbx {
namespace {

using ::testing::ElementsAre;
using testing::MakeTestWav;

// The game's effects with their lengths: 16 190 ms, 17 790 ms, 20 89 ms, 22 5254 ms.
class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundPlayerTest() {
    // 4174 one-byte samples at 22050 per second last 189.3 ms, which rounds up to 190.
    effects_[16] = MakeTestWav(22050, 4174);
    effects_[17] = MakeTestWav(11025, 8706);
    effects_[20] = MakeTestWav(11025, 972);
    effects_[22] = MakeTestWav(8000, 42028);
    // Nine bytes, fewer than the 12 a RIFF header needs, so ParseWav refuses them.
    effects_[99] = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'};
  }

  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& r : output_.records()) labels.push_back(r.label);
    return labels;
  }

  std::map<int, std::vector<uint8_t>> effects_;
  // Declared ahead of output_ and player_ because both keep a reference to it; members are
  // constructed in declaration order.
  VirtualClock clock_;
  RecordingAudioOutput output_{clock_};
  testing::RecordingTraceSink trace_;
  SoundPlayer player_{output_, clock_, &trace_};

  // Effect `id` from the table above; an id it lacks plays with no bytes.
  bool PlayEffect(int id, SoundMode mode = SoundMode::kAsync) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return player_.PlayEffect(id, {}, mode);
    return player_.PlayEffect(id, it->second, mode);
  }
};

TEST_F(SoundPlayerTest, AsyncReturnsAtOnceAndANewSoundStopsTheOldOne) {
  EXPECT_TRUE(PlayEffect(22));
  EXPECT_EQ(clock_.NowMs(), 0u);
  clock_.Advance(1000);
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_TRUE(PlayEffect(16));
  EXPECT_EQ(player_.sound_buffer(), effects_[16]);
  ASSERT_EQ(output_.records().size(), 2u);
  EXPECT_EQ(output_.records()[0].end_ms, 1000u);  // cut short
  EXPECT_EQ(output_.records()[1].start_ms, 1000u);
  // The click runs from 1000 to 1190: at 1189 it still plays, and at 1190 it has ended, since the
  // end time itself no longer counts as playing.
  clock_.Advance(189);
  EXPECT_TRUE(player_.IsPlaying());
  clock_.Advance(1);
  EXPECT_FALSE(player_.IsPlaying());
}

TEST_F(SoundPlayerTest, TwoClicksInQuickSuccessionRestartTheClick) {
  PlayEffect(16);
  clock_.Advance(50);
  PlayEffect(16);
  ASSERT_EQ(output_.records().size(), 2u);
  EXPECT_EQ(output_.records()[0].end_ms, 50u);
  EXPECT_EQ(output_.records()[1].start_ms, 50u);
  EXPECT_EQ(output_.records()[1].end_ms, 240u);
}

TEST_F(SoundPlayerTest, WaitHoldsTheCallerForTheSoundsLengthAndInterrupts) {
  PlayEffect(22);
  clock_.Advance(100);
  EXPECT_TRUE(PlayEffect(17, SoundMode::kWait));
  // 100 ms already gone plus the 790 ms of effect 17.
  EXPECT_EQ(clock_.NowMs(), 890u);
  EXPECT_FALSE(player_.IsPlaying());
  EXPECT_EQ(output_.records()[0].end_ms, 100u);
}

TEST_F(SoundPlayerTest, WaitIfIdlePlaysNothingWhileASoundRuns) {
  PlayEffect(16);
  clock_.Advance(100);
  EXPECT_FALSE(PlayEffect(20, SoundMode::kWaitIfIdle));
  EXPECT_EQ(clock_.NowMs(), 100u);
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_EQ(player_.sound_buffer(), effects_[16]);  // the playing sound's bytes stay

  // The clock now stands at 190, exactly the end of effect 16.
  clock_.Advance(90);  // the click has ended
  EXPECT_TRUE(PlayEffect(20, SoundMode::kWaitIfIdle));
  // 190 plus the 89 ms of effect 20.
  EXPECT_EQ(clock_.NowMs(), 279u);
  EXPECT_THAT(Labels(), ElementsAre("16", "20"));
  // Three requests but two records: the first wait-if-idle request was traced and then turned
  // down.
  EXPECT_THAT(trace_.lines(),
              ElementsAre("sound 16 async", "sound 20 wait-if-idle", "sound 20 wait-if-idle"));
}

TEST_F(SoundPlayerTest, MissingOrBrokenSoundPlaysNothingAndLeavesTheCurrentOne) {
  PlayEffect(22);
  EXPECT_FALSE(PlayEffect(23));
  // Parsing fails before the sleep, so even a waiting mode returns without moving the clock.
  EXPECT_FALSE(PlayEffect(99, SoundMode::kWait));
  EXPECT_EQ(clock_.NowMs(), 0u);
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_EQ(player_.sound_buffer(), effects_[22]);
  EXPECT_THAT(Labels(), ElementsAre("22"));
  EXPECT_THAT(trace_.lines(), ElementsAre("sound 22 async", "sound 23 async", "sound 99 wait"));
}

TEST_F(SoundPlayerTest, FilePlaysAsynchronouslyByName) {
  testing::TempDir dir;
  std::vector<uint8_t> buzzer = MakeTestWav(11025, 5000);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before PlayFile opens it.
  std::ofstream(dir.path() / "Uge.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(buzzer.data()), buzzer.size());
  EXPECT_TRUE(player_.PlayFile(dir.path() / "Uge.wav"));
  EXPECT_EQ(clock_.NowMs(), 0u);
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_EQ(player_.sound_buffer(), buzzer);
  // The open fails before Play is reached, so the buzzer, 454 ms long, keeps running.
  EXPECT_FALSE(player_.PlayFile(dir.path() / "missing.wav"));
  EXPECT_TRUE(player_.IsPlaying());
  EXPECT_THAT(Labels(), ElementsAre("file Uge.wav"));
  EXPECT_THAT(trace_.lines(), ElementsAre("sound file Uge.wav", "sound file missing.wav"));
}

}  // namespace
}  // namespace zbx
