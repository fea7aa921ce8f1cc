#include "shell/backends/sdl_audio/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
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

// What the output writes to standard error while it plays its first sound with SDL's ALSA
// driver. On a machine without a sound card (as the test machines are) ALSA would fill a page.
std::string StandardErrorOfAnAlsaOutput(bool* opened) {
  const std::string saved_driver = std::getenv("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  char path[] = "/tmp/zbx_sound_stderr_XXXXXX";
  const int file = mkstemp(path);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(file, STDERR_FILENO);
  {
    SdlAudioOutput output;
    const std::vector<uint8_t> sound = testing::MakeTestWav(8000, 800);
    output.Start({sound, WavInfo{}, "first"});
    *opened = output.is_open();
  }
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  setenv("SDL_AUDIODRIVER", saved_driver.c_str(), 1);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path);
  return text.str();
}

TEST_F(SdlAudioOutputTest, WithoutASoundCardSaysSoInOneLine) {
  bool opened = false;
  const std::string said = StandardErrorOfAnAlsaOutput(&opened);
  if (opened) {
    EXPECT_EQ(said, "");
  } else {
    EXPECT_EQ(said.rfind("sound is off: ", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

}  // namespace
}  // namespace zbx
