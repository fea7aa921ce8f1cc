#include "archive/control/archive_edit_dialog.h"

#include <gtest/gtest.h>

#include "archive/control/testing/control_harness.h"
#include "archive/control/testing/scripted_site.h"
#include "archive/store/stream_form.h"
#include "archive/store/test_support.h"

namespace zbx {
namespace {

using testing::DialogAction;
using testing::Pattern;
using testing::ScopedTempDir;
using testing::ScriptedSite;

constexpr int32_t kList = ArchiveEditDialog::kListId;

DialogAction Press(int32_t id) { return {DialogAction::kPress, id, ""}; }
DialogAction Select(const std::string& text) { return {DialogAction::kSelect, kList, text}; }

class ArchiveEditDialogTest : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < store_.EntryCount(); ++i) names.emplace_back(store_.EntryName(i));
    return names;
  }
  void AddFile(const std::string& name) {
    site_.file_answers.push_back(dir_.WriteFile(name, Pattern(10)));
    site_.actions.push_back(Press(ArchiveEditDialog::kAddId));
  }
  const testing::ShownDialog& RunDialog() {
    site_.actions.push_back(Press(kZbxIdOk));
    EXPECT_TRUE(ArchiveEditDialog(store_, &site_).Run());
    return site_.dialogs.back();
  }

  ScopedTempDir dir_;
  ScriptedSite site_;
  ArchiveStore store_;
};

TEST_F(ArchiveEditDialogTest, DialogHasItsItemsInPlace) {
  const testing::ShownDialog& shown = RunDialog();
  EXPECT_EQ(shown.caption, "QJAr1 Property");
  EXPECT_EQ(shown.font, "ＭＳ Ｐゴシック");
  EXPECT_EQ(shown.point_size, 9);
  EXPECT_EQ(shown.width, 185);
  EXPECT_EQ(shown.height, 147);
  const struct {
    int32_t id;
    const char* text;
    int16_t x, y, width, height;
  } expected[] = {
      {kZbxIdOk, "Close", 128, 7, 50, 14},  {-1, "&List:", 7, 7, 106, 9},
      {kList, "", 7, 17, 118, 123},         {209, "&Add...", 128, 79, 50, 13},
      {210, "&Remove...", 128, 97, 50, 13}, {211, "&Refresh All...", 128, 127, 50, 13},
  };
  ASSERT_EQ(shown.items.size(), std::size(expected));
  for (size_t i = 0; i < shown.items.size(); ++i) {
    const auto& item = shown.items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_EQ(
        std::vector<int16_t>({item.x, item.y, item.width, item.height}),
        std::vector<int16_t>({expected[i].x, expected[i].y, expected[i].width, expected[i].height}))
        << item.text;
  }
  EXPECT_EQ(shown.items[0].kind, kZbxItemDefaultButton);
  EXPECT_TRUE(shown.items[2].style & kZbxListSorted);
  EXPECT_EQ(shown.result, kZbxIdOk);
}

TEST_F(ArchiveEditDialogTest, AddedFilesAreStoredInOrderAndListedSorted) {
  AddFile("Spacex.bmp");
  AddFile("Beam2.bmp");
  AddFile("medal2.bmp");
  const testing::ShownDialog& shown = RunDialog();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Spacex.bmp", "Beam2.bmp", "medal2.bmp"}));
  EXPECT_EQ(shown.lists.at(kList),
            (std::vector<std::string>{"Beam2.bmp", "medal2.bmp", "Spacex.bmp"}));
  ASSERT_FALSE(site_.file_requests.empty());
  EXPECT_STREQ(site_.file_requests[0].initial_name, "*.*");
  EXPECT_STREQ(site_.file_requests[0].filter, "All Files (*.*) | *.* ||");
  EXPECT_EQ(site_.file_requests[0].default_ext, nullptr);
  EXPECT_TRUE(site_.messages.empty());
}

TEST_F(ArchiveEditDialogTest, OpeningListsTheStoredEntriesAndRemoveTakesTheSelectedOne) {
  store_.AddEntry("b.bmp", dir_.WriteFile("b.bmp", Pattern(3)));
  store_.AddEntry("a.bmp", dir_.WriteFile("a.bmp", Pattern(3)));
  ASSERT_TRUE(store_.ExtractEntry(0));
  const std::string extracted = store_.ExtractedPath(0);
  site_.actions.push_back(Select("b.bmp"));
  site_.actions.push_back(Press(ArchiveEditDialog::kRemoveId));
  const testing::ShownDialog& shown = RunDialog();
  EXPECT_EQ(Names(), std::vector<std::string>{"a.bmp"});
  EXPECT_EQ(shown.lists.at(kList), std::vector<std::string>{"a.bmp"});
  EXPECT_FALSE(std::filesystem::exists(extracted));
}

TEST_F(ArchiveEditDialogTest, AddThenRemoveLeavesTheStateAsBefore) {
  store_.AddEntry("keep.bmp", dir_.WriteFile("keep.bmp", Pattern(5)));
  const auto before = SaveArchiveStream(store_, 1, 1);
  AddFile("extra.bmp");
  site_.actions.push_back(Select("extra.bmp"));
  site_.actions.push_back(Press(ArchiveEditDialog::kRemoveId));
  RunDialog();
  EXPECT_EQ(SaveArchiveStream(store_, 1, 1), before);
}

TEST_F(ArchiveEditDialogTest, FailuresShowTheirMessagesAndKeepTheDialogOpen) {
  site_.file_answers.push_back((dir_.path() / "missing.bmp").string());
  site_.actions.push_back(Press(ArchiveEditDialog::kAddId));
  site_.actions.push_back(Press(ArchiveEditDialog::kRemoveId));  // nothing selected
  site_.file_answers.push_back(std::nullopt);                    // cancelled: nothing happens
  site_.actions.push_back(Press(ArchiveEditDialog::kAddId));
  site_.actions.push_back(Press(ArchiveEditDialog::kRefreshAllId));
  const testing::ShownDialog& shown = RunDialog();
  EXPECT_EQ(site_.messages, (std::vector<std::string>{"Add Failed", "File Name not selected"}));
  EXPECT_EQ(shown.result, kZbxIdOk);  // still open until Close
  EXPECT_EQ(store_.EntryCount(), 0);
}

TEST(ArchiveEditVerbTest, PropertiesVerbEditsTheControlsOwnStore) {
  ScopedTempDir dir;
  testing::ArchiveHarness archive;
  ScriptedSite site;
  archive.control()->SetSite(&site);
  archive.control()->InitNew();
  site.file_answers.push_back(dir.WriteFile("Beam2.bmp", Pattern(7)));
  site.actions.push_back(Press(ArchiveEditDialog::kAddId));
  site.actions.push_back(Press(kZbxIdOk));
  ASSERT_EQ(archive.control()->DoVerb(kZbxVerbProperties), kZbxOk);
  EXPECT_EQ(archive.control()->IsDirty(), kZbxFalse);  // the control does not flag its edits
  EXPECT_EQ(testing::ReadAll(archive.FileName("BEAM2.BMP")), Pattern(7));
  archive.control()->SetSite(nullptr);
}

}  // namespace
}  // namespace zbx
