#pragma once
// The control modules' own pictures, drawn from code: each module's toolbox bitmap (16 x 15,
// 4 bits per pixel) and its icon (32 x 32, 4 bits per pixel, colour index 0 transparent).

#include <cstdint>
#include <string_view>
#include <vector>

namespace zbx {

// The 16-colour table both pictures use; index 0 is the button face (the icon's transparent
// colour).
extern const uint32_t kModuleArtPalette[16];

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // colour indices, rows top to bottom
};

// module: "qjoverl3" (stacked tile layers with a sprite) or "qjar1" (a cabinet of files).
// An empty picture for an unknown module.
IndexedPicture DrawToolboxBitmap(std::string_view module);
IndexedPicture DrawModuleIcon(std::string_view module);

// The module's resource block (toolbox bitmap 1 and icon 1), empty for an unknown module.
std::vector<uint8_t> ModuleResourceBlock(std::string_view module);

}  // namespace zbx
