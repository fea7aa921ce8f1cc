// The play screen's form as the build made it: the controls, their classes and the archive's
// entries exactly as the game's stored state has them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "archive/store/stream_form.h"
#include "component/form_state.h"

namespace zbx {
namespace {

TEST(PlayRoomFormTest, HoldsTheOverlayOnBlackAndTheFiveBitmaps) {
  std::ifstream in(ZBX_PLAY_FORM, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  FormState form;
  ASSERT_TRUE(DecodeFormState(bytes, &form));
  ASSERT_EQ(form.controls.size(), 2u);

  const FormControl& overlay = form.controls[0];
  EXPECT_EQ(overlay.name, "QJOverlay3");
  EXPECT_EQ(std::vector<int32_t>({overlay.left, overlay.top, overlay.width, overlay.height}),
            std::vector<int32_t>({4, 92, 544, 0}));
  // Framework part: version, extent, stock mask with BackColor, BackColor black.
  ASSERT_GE(overlay.state.size(), 20u);
  EXPECT_EQ(std::vector<uint8_t>(overlay.state.begin() + 12, overlay.state.begin() + 20),
            (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));

  const FormControl& archive = form.controls[1];
  EXPECT_EQ(archive.name, "QJAr11");
  ArchiveStore store;
  StreamHeader header;
  size_t used = 0;
  ASSERT_TRUE(LoadArchiveStream(archive.state, &store, &header, &used));
  EXPECT_EQ(used, archive.state.size());
  EXPECT_EQ(header.extent_width, 714);
  EXPECT_EQ(header.extent_height, 900);
  EXPECT_EQ(header.stock_mask, 0u);
  const struct {
    const char* name;
    uint32_t body_length;
  } entries[] = {{"Beam2.bmp", 20690},
                 {"Firepic.bmp", 3170},
                 {"Myship2.bmp", 13090},
                 {"Spacex.bmp", 164930},
                 {"Medal2.bmp", 45970}};
  ASSERT_EQ(store.EntryCount(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(store.EntryName(i), entries[i].name);
    EXPECT_EQ(store.Block(i).BodyLength(), entries[i].body_length) << entries[i].name;
    const auto data = store.EntryContent(i).data;
    ASSERT_GE(data.size(), 2u);
    EXPECT_EQ(data[0], 'B');
    EXPECT_EQ(data[1], 'M');
  }
}

}  // namespace
}  // namespace zbx
