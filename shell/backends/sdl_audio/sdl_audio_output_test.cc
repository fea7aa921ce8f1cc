#include "shell/backends/sdl_audio/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell/sound/sound_player.h"
#include "shell/testing/test_wav.h"

namespace zbx {
namespace {

// Runs with SDL's dummy audio driver (unless the environment names another): the mixer really
// opens, mixes and plays.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioOutputTest, PlaysStopsAndReplacesSounds) {
  SdlAudioOutput output;
  ASSERT_TRUE(output.is_open());
  std::vector<uint8_t> long_sound = testing::MakeTestWav(8000, 42028);
  std::vector<uint8_t> click = testing::MakeTestWav(22050, 4174, 2, 16);
  VirtualClock clock;
  SoundPlayer player(output, clock, nullptr);
  EXPECT_TRUE(player.PlayEffect(22, long_sound));
  EXPECT_TRUE(output.IsPlaying());
  EXPECT_TRUE(player.PlayEffect(16, click));
  EXPECT_TRUE(output.IsPlaying());
  output.Stop();
  EXPECT_FALSE(output.IsPlaying());
}

// Start-up pays nothing for sound: the device (and the mixer library) wait for the first one.
TEST_F(SdlAudioOutputTest, OpensNothingBeforeTheFirstSound) {
  SdlAudioOutput output;
  EXPECT_TRUE(output.is_open());
  EXPECT_FALSE(output.device_open());
  EXPECT_FALSE(output.IsPlaying());
  std::vector<uint8_t> sound = testing::MakeTestWav(8000, 42028);
  EXPECT_TRUE(output.Start({sound, WavInfo{}, "first"}));
  EXPECT_TRUE(output.device_open());
  EXPECT_TRUE(output.IsPlaying());
}

TEST_F(SdlAudioOutputTest, RefusesWhatTheMixerCannotRead) {
  SdlAudioOutput output;
  ASSERT_TRUE(output.is_open());
  const uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
  EXPECT_FALSE(output.Start({junk, WavInfo{}, "junk"}));
  EXPECT_FALSE(output.IsPlaying());
}

// Real time passes here: the device closes on its own thread after the quiet time.
TEST_F(SdlAudioOutputTest, ClosesTheSilentDeviceAndOpensItForTheNextSound) {
  SdlAudioOutput output(std::chrono::milliseconds(30));
  ASSERT_TRUE(output.is_open());
  const auto closed = [&] {
    for (int i = 0; i < 400 && output.device_open(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !output.device_open();
  };
  EXPECT_TRUE(closed());
  EXPECT_FALSE(output.IsPlaying());
  std::vector<uint8_t> sound = testing::MakeTestWav(8000, 42028);  // about 5 s long
  EXPECT_TRUE(output.Start({sound, WavInfo{}, "long"}));
  EXPECT_TRUE(output.device_open());
  EXPECT_TRUE(output.IsPlaying());
  // A sound still playing keeps the device open past the quiet time.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(output.IsPlaying());
  output.Stop();
  EXPECT_TRUE(closed());
}

}  // namespace
}  // namespace zbx
