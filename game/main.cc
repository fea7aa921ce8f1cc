// zbrx32: the game in a real window (full screen while it runs; ZBX_WINDOWED=1 keeps it in a
// window). The program directory (AppDir) is the folder of this executable.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "game/game_app.h"
#include "shell/app/platform.h"
#include "shell/backends/sdl/sdl_backend.h"
#include "shell/backends/sdl_audio/sdl_audio_output.h"

int main(int argc, char** argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: zbrx32\n");
    return 2;
  }
  std::string error;
  auto backend = zbx::SdlBackend::Create({"ズブリクス", false}, &error);
  if (!backend) {
    std::fprintf(stderr, "zbrx32: %s\n", error.c_str());
    return 1;
  }
  zbx::SdlAudioOutput audio;
  zbx::PlatformOptions options;
  options.audio = &audio;  // the random seed stays unset: a different one on every run
  zbx::Platform platform(*backend, nullptr, options);
  zbx::GameApp app;
  try {
    platform.ui().Run([&] { app.Start(platform); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zbrx32: %s\n", e.what());
    return 1;
  }
  return 0;
}
