// zbx-assets: draws every picture, sound and document of the game into a folder.
//   zbx-assets OUTPUT_DIR
//   zbx-assets --contact-sheet FILE.png
//   zbx-assets --preview FILE.png   (mock-ups of the screens, to judge the art in place)
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assets/asset_set.h"
#include "tools/assets/contact_sheet.h"
#include "tools/assets/preview.h"
#include "tools/common/bmp8_file.h"

int main(int argc, char** argv) {
  const std::string option = argc == 3 ? argv[1] : "";
  if (argc != 2 && option != "--contact-sheet" && option != "--preview") {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR | --contact-sheet FILE.png | --preview FILE.png\n",
                 argv[0]);
    return 2;
  }
  const auto files = zbx::assets::GenerateAssets();
  if (argc == 3) {
    std::string error;
    const bool ok = option == "--preview" ? zbx::assets::WritePreview(files, argv[2], &error)
                                          : zbx::assets::WriteContactSheet(files, argv[2], &error);
    if (!ok) {
      std::fprintf(stderr, "zbx-assets: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    return 0;
  }
  const std::filesystem::path dir(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& f : files) {
    const std::string path = (dir / f.name).string();
    if (!zbx::WriteFileBytes(path, f.bytes)) {
      std::fprintf(stderr, "zbx-assets: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
