// zbx-gallery: the widget gallery in a real window, or written to PNG files headless.
//   zbx-gallery                 show it (ZBX_WINDOWED=1 keeps it out of full screen)
//   zbx-gallery --shot DIR      write DIR/gallery-*.png without a screen
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "shell/app/platform.h"
#include "shell/backends/sdl/sdl_backend.h"
#include "shell/backends/sdl_audio/sdl_audio_output.h"
#include "tools/gallery/gallery_app.h"
#include "tools/gallery/gallery_shots.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--shot") == 0) return zbx::WriteGalleryShots(argv[2]);
  if (argc != 1) {
    std::fprintf(stderr, "usage: zbx-gallery [--shot DIR]\n");
    return 2;
  }
  std::string error;
  auto backend = zbx::SdlBackend::Create({"Zubrix gallery", true}, &error);
  if (!backend) {
    std::fprintf(stderr, "zbx-gallery: %s\n", error.c_str());
    return 1;
  }
  zbx::SdlAudioOutput audio;
  zbx::PlatformOptions options;
  options.audio = &audio;
  zbx::Platform platform(*backend, nullptr, options);
  zbx::GalleryApp app;
  platform.ui().Run([&] { app.Start(platform); });
  return 0;
}
