#include <gtest/gtest.h>

#include <functional>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/testing/bmp_builder.h"

namespace zbx {
namespace {

using testing::BmpRecipe;
using testing::BuildBmp;
using testing::PatternBmp;

struct MalformedCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
};

std::vector<uint8_t> Sheet8() { return BuildBmp(PatternBmp(64, 32, 8, 1)); }

std::vector<MalformedCase> MalformedCases() {
  auto with = [](auto change) {
    return [change] {
      BmpRecipe desc = PatternBmp(64, 32, 8, 1);
      change(desc);
      return BuildBmp(desc);
    };
  };
  auto patched = [](size_t at, uint32_t value) {
    return [at, value] {
      std::vector<uint8_t> b = Sheet8();
      for (int i = 0; i < 4; ++i) b[at + i] = (value >> (8 * i)) & 0xFF;
      return b;
    };
  };
  return {
      {"empty", [] { return std::vector<uint8_t>{}; }},
      {"one byte", [] { return std::vector<uint8_t>{'B'}; }},
      {"not BM",
       [] {
         auto b = Sheet8();
         b[1] = 'A';
         return b;
       }},
      {"header cut short",
       [] {
         auto b = Sheet8();
         b.resize(40);
         return b;
       }},
      {"12-byte header", with([](BmpRecipe& s) { s.header_size = 12; })},
      {"124-byte header", with([](BmpRecipe& s) { s.header_size = 124; })},
      {"run-length compressed", with([](BmpRecipe& s) { s.compression = 1; })},
      {"top-down", with([](BmpRecipe& s) { s.top_down = true; })},
      {"4 bits", with([](BmpRecipe& s) { s.bit_count = 4; })},
      {"32 bits", with([](BmpRecipe& s) { s.bit_count = 32; })},
      {"300 colours", with([](BmpRecipe& s) { s.clr_used = 300; })},
      {"last row cut",
       [] {
         auto b = Sheet8();
         b.pop_back();
         return b;
       }},
      {"rows beyond the block", patched(10, 0xFFFFFF00u)},
      {"height beyond the block", patched(22, 0x7FFFFFE0u)},
      {"width beyond the block", patched(18, 0x7FFFFFE0u)},
      {"colour table cut",
       [] {
         auto b = Sheet8();
         b.resize(54 + 100);
         return b;
       }},
  };
}

TEST(BitmapLoadingTest, MalformedFilesAreRefusedByEveryLoaderAndLeaveTheSlotEmpty) {
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    DefaultTransparentCaches caches;
    OverlayScene scene(&caches);
    ASSERT_EQ(scene.LoadBGBitmapBlock(Sheet8()), OverlayError::kNone);
    ASSERT_EQ(scene.LoadOBJBitmapBlock(Sheet8(), 3), OverlayError::kNone);
    EXPECT_EQ(scene.LoadBGBitmapBlock(c.bytes()), OverlayError::kIllegalFunctionCall);
    EXPECT_FALSE(scene.bg_bitmap.held());
    EXPECT_EQ(scene.LoadOBJBitmapBlock(c.bytes(), 3), OverlayError::kIllegalFunctionCall);
    EXPECT_FALSE(scene.obj_bitmaps[3].held());
    const ColorTable before = scene.virtual_buffer.description.colors;
    EXPECT_EQ(scene.LoadPaletteBlock(c.bytes()), OverlayError::kIllegalFunctionCall);
    EXPECT_EQ(scene.virtual_buffer.description.colors, before);
  }
}

TEST(BitmapLoadingTest, DepthAndShapeRulesOfEachLoader) {
  struct Case {
    const char* name;
    BmpRecipe desc;
    OverlayError bg, obj, palette;
  };
  const OverlayError ok = OverlayError::kNone, bad = OverlayError::kIllegalFunctionCall;
  const Case cases[] = {
      {"8-bit sheet", PatternBmp(256, 640, 8, 2), ok, ok, ok},
      {"24-bit sheet", PatternBmp(64, 32, 24, 2), ok, ok, bad},
      {"100 x 100", PatternBmp(100, 100, 8, 2), bad, ok, ok},
      {"60 x 50 ship", PatternBmp(60, 50, 8, 2), bad, ok, ok},
      {"7 x 1 beam, 24-bit", PatternBmp(7, 1, 24, 2), bad, ok, bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultTransparentCaches caches;
    OverlayScene scene(&caches);
    EXPECT_EQ(scene.LoadBGBitmapBlock(BuildBmp(c.desc)), c.bg);
    EXPECT_EQ(scene.bg_bitmap.layout() != nullptr, c.bg == ok);
    EXPECT_EQ(scene.LoadOBJBitmapBlock(BuildBmp(c.desc), 63), c.obj);
    EXPECT_EQ(scene.LoadPaletteBlock(BuildBmp(c.desc)), c.palette);
  }
}

TEST(BitmapLoadingTest, ObjectSlotOutsideTheTableChangesNothing) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  for (int slot : {-1, 64, 32767}) {
    EXPECT_EQ(scene.LoadOBJBitmapBlock(Sheet8(), slot), OverlayError::kIllegalFunctionCall);
    EXPECT_EQ(scene.LoadOBJBitmap("/nonexistent/file.bmp", slot),
              OverlayError::kIllegalFunctionCall);
  }
  for (const BitmapFile& slot : scene.obj_bitmaps) EXPECT_FALSE(slot.held());
}

TEST(BitmapLoadingTest, LoadsFromPathsAndReportsMissingFiles) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  const std::string sheet = testing::WriteTempFile("sheet.bmp", Sheet8());
  EXPECT_EQ(scene.LoadPalette(sheet), OverlayError::kNone);
  EXPECT_EQ(scene.LoadBGBitmap(sheet), OverlayError::kNone);
  EXPECT_EQ(scene.bg_bitmap.length(), Sheet8().size());
  EXPECT_EQ(scene.LoadOBJBitmap(sheet, 0), OverlayError::kNone);

  const std::string missing = sheet + ".missing";
  EXPECT_EQ(scene.LoadBGBitmap(missing), OverlayError::kFileOpenFailed);
  EXPECT_FALSE(scene.bg_bitmap.held());
  EXPECT_EQ(scene.LoadOBJBitmap(missing, 0), OverlayError::kFileOpenFailed);
  EXPECT_FALSE(scene.obj_bitmaps[0].held());
  EXPECT_EQ(scene.LoadPalette(missing), OverlayError::kFileOpenFailed);

  BitmapFile held;
  ASSERT_TRUE(LoadBitmapFile(held, sheet));
  EXPECT_FALSE(LoadBitmapFile(held, sheet)) << "a held block is never overwritten";
}

TEST(BitmapLoadingTest, ChipSheetSidesAreTestedWithTheirSign) {
  struct Case {
    int32_t width, height;
    bool valid;
  };
  for (const Case& c : {Case{64, 32, true}, Case{-64, 32, true}, Case{64, -96, true},
                        Case{100, 32, false}, Case{32, 33, false}}) {
    std::vector<uint8_t> b = Sheet8();
    for (int i = 0; i < 4; ++i) {
      b[18 + i] = (static_cast<uint32_t>(c.width) >> (8 * i)) & 0xFF;
      b[22 + i] = (static_cast<uint32_t>(c.height) >> (8 * i)) & 0xFF;
    }
    BitmapFile file;
    file.Adopt(b);
    EXPECT_EQ(ValidateChipSheet(file), c.valid) << c.width << " x " << c.height;
  }
}

TEST(BitmapLoadingTest, PaletteReplacesOnlyTheDeclaredEntriesAndRebuildsTheBuffer) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  ASSERT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  scene.virtual_buffer.store->bytes[0] = 7;
  BmpRecipe desc = PatternBmp(8, 8, 8, 5);
  desc.clr_used = 16;
  desc.clr_important = 9;
  ASSERT_EQ(scene.LoadPaletteBlock(BuildBmp(desc)), OverlayError::kNone);
  const VirtualBufferDescription& d = scene.virtual_buffer.description;
  const ColorTable grey = GreyRampColorTable();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(d.colors[i], i < 16 ? desc.colors[i] : grey[i]) << i;
  EXPECT_EQ(d.colors_used, 16u);
  EXPECT_EQ(d.colors_important, 9u);
  EXPECT_EQ(scene.virtual_buffer.store->bytes[0], 0) << "the picture is blank until recomposed";
  EXPECT_EQ(scene.virtual_buffer.store->colors, d.colors);
  EXPECT_FALSE(scene.logical_palette) << "this display is not palette-based";

  scene.ColorBitsOfVirtualBuffer = 24;
  ASSERT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  ASSERT_EQ(scene.LoadPaletteBlock(BuildBmp(PatternBmp(8, 8, 8, 6))), OverlayError::kNone);
  EXPECT_EQ(d.colors[20], grey[20]) << "a 24-bit buffer keeps its table";
}

TEST(BitmapLoadingTest, PaletteBasedDisplayGetsALogicalPalette) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  scene.is_palette_device = [] { return true; };
  BmpRecipe desc = PatternBmp(8, 8, 8, 7);
  desc.clr_used = 20;
  ASSERT_EQ(scene.LoadPaletteBlock(BuildBmp(desc)), OverlayError::kNone);
  ASSERT_TRUE(scene.logical_palette);
  EXPECT_EQ(scene.logical_palette->version, 0x300);
  EXPECT_EQ(scene.logical_palette->entry_count, 20);
  EXPECT_EQ(scene.logical_palette->entries[19].red, desc.colors[19].red);
  EXPECT_EQ(scene.logical_palette->entries[19].blue, desc.colors[19].blue);
}

TEST(BitmapLoadingTest, BufferRecreation) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  EXPECT_FALSE(scene.virtual_buffer.store) << "no store before the first re-creation";
  ASSERT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  const PixelStore& store = *scene.virtual_buffer.store;
  EXPECT_EQ(store.stride, 640u);
  EXPECT_EQ(store.bytes.size(), 640u * 480);

  scene.ColorBitsOfVirtualBuffer = 16;
  EXPECT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kInvalidColorFormat);
  ASSERT_TRUE(scene.virtual_buffer.store) << "the previous buffer stays in use";
  EXPECT_EQ(scene.virtual_buffer.description.bit_count, 8);

  scene.ColorBitsOfVirtualBuffer = 24;
  scene.xVirtualBuffer = 7;
  scene.yVirtualBuffer = 3;
  ASSERT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kNone);
  EXPECT_EQ(scene.virtual_buffer.store->stride, 24u) << "rows are whole 4-byte words";

  scene.xVirtualBuffer = 0;
  EXPECT_EQ(scene.RecreateVirtualBuffer(), OverlayError::kIllegalFunctionCall);
  EXPECT_FALSE(scene.virtual_buffer.store);
}

TEST(BitmapLoadingTest, LayerTable) {
  DefaultTransparentCaches caches;
  OverlayScene scene(&caches);
  ASSERT_TRUE(scene.SetLayerCount(3));
  scene.layers[2]->xScrollPos = 40;
  ASSERT_TRUE(scene.ResizeLayer(2, 20, 10));
  EXPECT_EQ(scene.layers[2]->map, std::vector<int16_t>(200, -1));
  EXPECT_EQ(scene.layers[2]->xScrollPos, 40) << "resizing keeps the other fields";
  ASSERT_TRUE(scene.SetLayerCount(2));
  EXPECT_FALSE(scene.layers[2]);
  ASSERT_TRUE(scene.SetLayerCount(3));
  EXPECT_EQ(scene.layers[2]->xScrollPos, 0) << "a dropped layer comes back afresh";
  EXPECT_EQ(scene.layers[2]->map.size(), 32u * 32);

  EXPECT_TRUE(scene.ResizeLayer(0, 0, 8));
  EXPECT_TRUE(scene.layers[0]->map.empty());
  EXPECT_FALSE(scene.ResizeLayer(1, -4, -4)) << "negative sides describe no map";
  EXPECT_TRUE(scene.layers[1]->map.empty());
  EXPECT_FALSE(scene.ResizeLayer(5, 8, 8)) << "no layer in that slot";
}

TEST(OverlayErrorTest, TextsAndCodes) {
  struct Case {
    OverlayError error;
    uint32_t code;
    int id;
    const char* text;
  };
  for (const Case& c :
       {Case{OverlayError::kOutOfMemory, 0x800A0007u, 101, "Out Of Memory"},
        Case{OverlayError::kIllegalFunctionCall, 0x800A0005u, 102, "Illegal Function Call"},
        Case{OverlayError::kFileOpenFailed, 0x800A0035u, 103, "File Open Failed"},
        Case{OverlayError::kBadArrayIndex, 0x800A0005u, 104, "Bad Array Index"},
        Case{OverlayError::kInvalidColorFormat, 0x800A0005u, 105, "Invalid Color Format"}}) {
    const OverlayErrorInfo info = DescribeOverlayError(c.error);
    EXPECT_EQ(info.code, c.code);
    EXPECT_EQ(info.string_id, c.id);
    EXPECT_EQ(info.text, c.text);
  }
}

}  // namespace
}  // namespace zbx
