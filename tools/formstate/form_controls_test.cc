// The play screen's stored controls end to end: built through the real modules' own operations,
// written, read back, and created again the way the game's platform creates them.
#include "tools/formstate/form_controls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "archive/control/qjar1_ids.h"
#include "archive/store/test_support.h"
#include "component/guid.h"
#include "component/site_base.h"
#include "component/status.h"
#include "component/variant.h"
#include "tools/common/bmp8_file.h"
#include "tools/formstate/play_form_builder.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

class ScopedDataHome {
 public:
  explicit ScopedDataHome(const fs::path& path) { setenv("XDG_DATA_HOME", path.c_str(), 1); }
  ~ScopedDataHome() { unsetenv("XDG_DATA_HOME"); }
};

std::vector<uint8_t> SmallBmp(int width, int height) {
  std::array<uint32_t, 256> palette{};
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint32_t>(i * 0x010101);
  Indexed8Image image = MakeIndexed8Image(width, height, palette);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.At(x, y) = static_cast<uint8_t>(x + y);
  }
  return EncodeBmp8(image);
}

class PlayFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(loader_.CallRegistration(ZBX_QJAR1_MODULE, false), kZbxOk);
#ifdef ZBX_QJOVERL3_MODULE
    ASSERT_EQ(loader_.CallRegistration(ZBX_QJOVERL3_MODULE, false), kZbxOk);
#else
    recipe_.overlay_class.clear();
#endif
    const struct {
      const char* id_name;
      const char* file;
      int width, height;
    } files[] = {{"Beam2.bmp", "Beam2.BMP", 8, 6},
                 {"Firepic.bmp", "FirePic.BMP", 5, 4},
                 {"Myship2.bmp", "MyShip2.BMP", 6, 2},
                 {"Spacex.bmp", "SPACEX.BMP", 4, 9},
                 {"Medal2.bmp", "Medal2.BMP", 3, 3}};
    for (const auto& f : files) {
      bytes_.push_back(SmallBmp(f.width, f.height));
      recipe_.files.push_back({f.id_name, dir_.WriteFile(f.file, bytes_.back())});
    }
  }

  testing::ScopedTempDir dir_;
  ScopedDataHome data_home_{dir_.path()};
  ModuleLoader loader_{ClassRegistry::ForUser()};
  PlayFormRecipe recipe_;
  std::vector<std::vector<uint8_t>> bytes_;
};

TEST_F(PlayFormTest, BuiltFormLoadsBackIntoWorkingControls) {
  FormState built;
  std::string error;
  ASSERT_TRUE(BuildPlayForm(loader_, recipe_, &built, &error)) << error;
  FormState form;
  ASSERT_TRUE(DecodeFormState(EncodeFormState(built), &form));
  const FormControl& archive_stored = form.controls.back();
  EXPECT_EQ(archive_stored.name, "QJAr11");
  EXPECT_TRUE(FormClassGuid(archive_stored) == kClsidQJAr1Ctrl);
  // Header with the 714 x 900 extent and no stock properties, five entries, Beam2.bmp first.
  const std::vector<uint8_t> head(archive_stored.state.begin(), archive_stored.state.begin() + 36);
  const uint32_t body = static_cast<uint32_t>(12 + bytes_[0].size());
  EXPECT_EQ(head, (std::vector<uint8_t>{0,
                                        0,
                                        1,
                                        0,
                                        0xCA,
                                        2,
                                        0,
                                        0,
                                        0x84,
                                        3,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        5,
                                        0,
                                        0,
                                        0,
                                        static_cast<uint8_t>(body),
                                        static_cast<uint8_t>(body >> 8),
                                        0,
                                        0,
                                        'B',
                                        'e',
                                        'a',
                                        'm',
                                        '2',
                                        '.',
                                        'b',
                                        'm',
                                        'p',
                                        0,
                                        0,
                                        0}));

  std::vector<LoadedFormControl> loaded;
  SiteBase site;
  ASSERT_TRUE(CreateFormControls(
      form, loader_, [&](const FormControl&) { return &site; }, &loaded, &error))
      << error;
  ASSERT_EQ(loaded.size(), form.controls.size());
  ZbxDispatch* archive = loaded.back().dispatch.get();
  const char* asked[] = {"Beam2.BMP", "FirePic.BMP", "MyShip2.BMP", "SPACEX.BMP", "Medal2.BMP"};
  for (size_t i = 0; i < std::size(asked); ++i) {
    const Variant name = Variant::String(asked[i]);
    ZbxVariant result{};
    ZbxErrorInfo info{};
    ASSERT_EQ(archive->Invoke(4, kZbxInvokeGet, &name.raw(), 1, &result, &info), kZbxOk)
        << asked[i];
    const Variant path = Variant::Adopt(&result);
    EXPECT_EQ(testing::ReadAll(std::string(path.string())), bytes_[i]) << asked[i];
  }
  // Saved again, every control gives back the state it was loaded from.
  for (const LoadedFormControl& made : loaded) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(made.control->Save(&data, &size, 1), kZbxOk);
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), made.stored->state) << made.stored->name;
    ZbxFree(data);
  }
  for (LoadedFormControl& made : loaded) made.control->SetSite(nullptr);
  loaded.clear();
  EXPECT_TRUE(dir_.TempFiles().empty());
}

TEST_F(PlayFormTest, BuildFailsForAMissingSourceFile) {
  recipe_.files.push_back({"Gone.bmp", (dir_.path() / "gone.bmp").string()});
  FormState form;
  std::string error;
  EXPECT_FALSE(BuildPlayForm(loader_, recipe_, &form, &error));
  EXPECT_NE(error.find("Gone.bmp"), std::string::npos) << error;
}

TEST_F(PlayFormTest, LoadingStopsAtAControlWhoseStateIsRefused) {
  FormState form;
  FormControl bad;
  bad.name = "QJAr11";
  SetFormClassGuid(kClsidQJAr1Ctrl, &bad);
  bad.state = {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0,   0,   0,   0,
               0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
  form.controls = {bad};
  std::vector<LoadedFormControl> loaded;
  std::string error;
  EXPECT_FALSE(CreateFormControls(form, loader_, nullptr, &loaded, &error));
  EXPECT_NE(error.find("QJAr11"), std::string::npos) << error;
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace zbx
