#include "component/form_state.h"

#include <gtest/gtest.h>

namespace zbx {
namespace {

FormState TwoControls() {
  FormState form;
  FormControl overlay;
  overlay.name = "QJOverlay3";
  overlay.class_id.fill(0xA1);
  overlay.left = 4, overlay.top = 92, overlay.width = 544, overlay.height = 0;
  overlay.state = {1, 2, 3};
  FormControl archive;
  archive.name = "QJAr11";
  archive.class_id.fill(0xB2);
  archive.left = -1, archive.width = 27, archive.height = 34;
  form.controls = {overlay, archive};
  return form;
}

TEST(FormStateTest, EncodesTheDocumentedLayout) {
  FormState form;
  FormControl control;
  control.name = "A";
  control.class_id.fill(7);
  control.left = 1, control.top = 2, control.width = 3, control.height = -1;
  control.state = {0xEE};
  form.controls = {control};
  std::vector<uint8_t> expected = {'Z', 'B', 'X', 'F', 'O', 'R', 'M', '1', 1,
                                   0,   0,   0,   1,   0,   0,   0,   'A'};
  expected.insert(expected.end(), 16, 7);
  for (uint8_t b : {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xEE}) {
    expected.push_back(b);
  }
  EXPECT_EQ(EncodeFormState(form), expected);
}

TEST(FormStateTest, DecodesWhatItEncodes) {
  const FormState form = TwoControls();
  FormState decoded;
  ASSERT_TRUE(DecodeFormState(EncodeFormState(form), &decoded));
  ASSERT_EQ(decoded.controls.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const FormControl& a = form.controls[i];
    const FormControl& b = decoded.controls[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.class_id, b.class_id);
    EXPECT_EQ(std::vector<int32_t>({a.left, a.top, a.width, a.height}),
              std::vector<int32_t>({b.left, b.top, b.width, b.height}));
    EXPECT_EQ(a.state, b.state);
  }
}

TEST(FormStateTest, RefusesDamagedFilesAndLeavesTheFormAlone) {
  const std::vector<uint8_t> good = EncodeFormState(TwoControls());
  std::vector<std::vector<uint8_t>> bad;
  for (size_t cut = 0; cut < good.size(); ++cut) bad.emplace_back(good.begin(), good.begin() + cut);
  bad.push_back(good);
  bad.back().push_back(0);  // trailing byte
  bad.push_back(good);
  bad.back()[0] = 'z';  // magic
  bad.push_back(good);
  bad.back()[12] = 0;  // first name length 256 > the limit
  bad.back()[13] = 1;
  for (const auto& bytes : bad) {
    FormState form = TwoControls();
    EXPECT_FALSE(DecodeFormState(bytes, &form)) << bytes.size();
    EXPECT_EQ(form.controls.size(), 2u);
  }
}

}  // namespace
}  // namespace zbx
