#include "tools/module_art/module_art.h"

#include <gtest/gtest.h>

#include "component/module_image.h"
#include "component/module_resource.h"

namespace zbx {
namespace {

struct Wanted {
  ModuleResourceType type;
  int width, height;
};

TEST(ModuleArtTest, EachModuleCarriesItsToolboxBitmapAndIconAs4BitPictures) {
  const Wanted wanted[] = {{ModuleResourceType::kBitmap, 16, 15},
                           {ModuleResourceType::kIcon, 32, 32}};
  for (const char* module : {"qjoverl3", "qjar1"}) {
    const std::vector<uint8_t> block = ModuleResourceBlock(module);
    for (const Wanted& w : wanted) {
      SCOPED_TRACE(std::string(module) + " type " + std::to_string(static_cast<int>(w.type)));
      const auto bytes = FindModuleResource(block, w.type, 1);
      ASSERT_TRUE(bytes);
      EXPECT_EQ((*bytes)[28], 4);  // bits per pixel
      const bool icon = w.type == ModuleResourceType::kIcon;
      const auto image = DecodeModuleBitmap(*bytes, icon ? 0 : -1);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->width, w.width);
      EXPECT_EQ(image->height, w.height);
      // An icon shows its picture on the dialog's face: some of it transparent, most not.
      size_t shown = 0;
      for (uint8_t o : image->opaque) shown += o;
      if (icon) {
        EXPECT_GT(shown, image->opaque.size() / 2);
        EXPECT_LT(shown, image->opaque.size());
      } else {
        EXPECT_EQ(shown, image->opaque.size());
      }
    }
  }
  EXPECT_NE(ModuleResourceBlock("qjoverl3"), ModuleResourceBlock("qjar1"));
  EXPECT_TRUE(ModuleResourceBlock("other").empty());
}

}  // namespace
}  // namespace zbx
