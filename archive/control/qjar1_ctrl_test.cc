#include "archive/control/qjar1_ctrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "archive/control/archive_errors.h"
#include "archive/control/testing/control_harness.h"
#include "archive/control/testing/scripted_site.h"
#include "archive/store/stream_form.h"
#include "archive/store/test_support.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveHarness;
using testing::CallResult;
using testing::Pattern;
using testing::ReadAll;
using testing::ScopedTempDir;

constexpr int32_t kLoadFile = 1, kUnloadFile = 2, kIsLoading = 3, kFileName = 4;

class QJAr1CtrlTest : public ::testing::Test {
 protected:
  // The game's archive in small: three entries, one of them empty.
  void SetUp() override {
    ArchiveStore store;
    store.AddEntry("Beam2.bmp", dir_.WriteFile("src1", Pattern(20678, 1)));
    store.AddEntry("Spacex.bmp", dir_.WriteFile("src2", Pattern(500, 2)));
    store.AddEntry("Empty.bin", dir_.WriteFile("src3", {}));
    stream_ = SaveArchiveStream(store, 714, 900);
    uint32_t used = 0;
    ASSERT_EQ(
        archive_.control()->Load(stream_.data(), static_cast<uint32_t>(stream_.size()), &used),
        kZbxOk);
    ASSERT_EQ(used, stream_.size());
  }

  bool IsLoading(const std::string& name) {
    return archive_.Call(kIsLoading, kZbxInvokeGet, {Variant::String(name)}).value.boolean();
  }

  ScopedTempDir dir_;
  std::vector<uint8_t> stream_;
  ArchiveHarness archive_;
};

TEST_F(QJAr1CtrlTest, FileNameExtractsOnceAndKeepsThePath) {
  EXPECT_FALSE(IsLoading("SPACEX.BMP"));
  const std::string path = archive_.FileName("SPACEX.BMP");
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(IsLoading("spacex.bmp"));
  EXPECT_EQ(ReadAll(path), Pattern(500, 2));
  EXPECT_EQ(archive_.FileName("Spacex.bmp"), path);
  EXPECT_EQ(archive_.Call(kLoadFile, kZbxInvokeMethod, {Variant::String("SPACEX.BMP")}).status,
            kZbxOk);
  EXPECT_EQ(archive_.FileName("SPACEX.BMP"), path);
  EXPECT_EQ(dir_.TempFiles().size(), 1u);
}

TEST_F(QJAr1CtrlTest, UnloadDeletesAndALaterRequestExtractsAgain) {
  const std::string first = archive_.FileName("Beam2.BMP");
  ASSERT_EQ(archive_.Call(kUnloadFile, kZbxInvokeMethod, {Variant::String("Beam2.BMP")}).status,
            kZbxOk);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(IsLoading("Beam2.BMP"));
  const std::string second = archive_.FileName("Beam2.BMP");
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(ReadAll(second), Pattern(20678, 1));
}

TEST_F(QJAr1CtrlTest, LoadFileThenIsLoadingAndAnEmptyEntryGivesAnEmptyFile) {
  ASSERT_EQ(archive_.Call(kLoadFile, kZbxInvokeMethod, {Variant::String("EMPTY.BIN")}).status,
            kZbxOk);
  EXPECT_TRUE(IsLoading("Empty.bin"));
  const std::string path = archive_.FileName("Empty.bin");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(QJAr1CtrlTest, MembersRaiseErrorFiveWithTheirTexts) {
  const struct {
    const char* what;
    int32_t dispid;
    uint32_t kind;
    std::vector<Variant> args;
    const char* text;
  } cases[] = {
      {"LoadFile unknown",
       kLoadFile,
       kZbxInvokeMethod,
       {Variant::String("x.bmp")},
       kIdNameNotFound},
      {"UnloadFile unknown",
       kUnloadFile,
       kZbxInvokeMethod,
       {Variant::String("x.bmp")},
       kIdNameNotFound},
      {"FileName unknown", kFileName, kZbxInvokeGet, {Variant::String("x.bmp")}, kIdNameNotFound},
      {"FileName assigned",
       kFileName,
       kZbxInvokePut,
       {Variant::String("Beam2.bmp"), Variant::String("/tmp/a")},
       kDynamicLoadNotSupported},
      {"FileName assigned a number",
       kFileName,
       kZbxInvokePut,
       {Variant::String("Beam2.bmp"), Variant::Long(3)},
       kDynamicLoadNotSupported},
  };
  for (const auto& c : cases) {
    const CallResult r = archive_.Call(c.dispid, c.kind, c.args);
    EXPECT_EQ(r.status, kStatusExceptionOccurred) << c.what;
    EXPECT_EQ(static_cast<uint32_t>(r.error_code), 0x800A0005u) << c.what;
    EXPECT_EQ(r.error_text, c.text) << c.what;
  }
  EXPECT_FALSE(IsLoading("Beam2.bmp"));
  EXPECT_TRUE(dir_.TempFiles().empty());
}

TEST_F(QJAr1CtrlTest, QuietCasesRaiseNothing) {
  const CallResult unknown = archive_.Call(kIsLoading, kZbxInvokeGet, {Variant::String("x")});
  EXPECT_EQ(unknown.status, kZbxOk);
  EXPECT_EQ(unknown.value.type(), kZbxBoolean);
  EXPECT_FALSE(unknown.value.boolean());
  EXPECT_EQ(archive_.Call(kUnloadFile, kZbxInvokeMethod, {Variant::String("Beam2.bmp")}).status,
            kZbxOk);
}

TEST_F(QJAr1CtrlTest, ExtractionFailsAsLoadFailedWhenTheTemporaryDirectoryIsTooLong) {
  setenv("TMPDIR", ("/" + std::string(300, 'x')).c_str(), 1);
  for (int32_t dispid : {kLoadFile, kFileName}) {
    const CallResult r =
        archive_.Call(dispid, dispid == kLoadFile ? kZbxInvokeMethod : kZbxInvokeGet,
                      {Variant::String("Beam2.bmp")});
    EXPECT_EQ(r.status, kStatusExceptionOccurred);
    EXPECT_EQ(r.error_text, kIdNameLoadFailed);
  }
  EXPECT_FALSE(IsLoading("Beam2.bmp"));
}

TEST_F(QJAr1CtrlTest, SavedStateIsTheLoadedStreamByteForByte) {
  archive_.FileName("Beam2.bmp");  // extraction is not part of the state
  const std::vector<uint8_t> saved = archive_.Save();
  EXPECT_EQ(saved, stream_);
  const std::vector<uint8_t> head(saved.begin(), saved.begin() + 24);
  EXPECT_EQ(head, (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0xCA, 0x02, 0x00, 0x00,
                                        0x84, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x03, 0x00, 0x00, 0x00, 0xD2, 0x50, 0x00, 0x00}));
}

TEST_F(QJAr1CtrlTest, DestroyingTheControlDeletesItsTemporaryFiles) {
  archive_.FileName("Beam2.bmp");
  archive_.FileName("Empty.bin");
  ASSERT_EQ(dir_.TempFiles().size(), 2u);
  archive_.Destroy();
  EXPECT_TRUE(dir_.TempFiles().empty());
}

TEST_F(QJAr1CtrlTest, LoadingANewStateReleasesTheOldFiles) {
  const std::string path = archive_.FileName("Beam2.bmp");
  uint32_t used = 0;
  ASSERT_EQ(archive_.control()->Load(stream_.data(), static_cast<uint32_t>(stream_.size()), &used),
            kZbxOk);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(IsLoading("Beam2.bmp"));
}

TEST(QJAr1CtrlStateTest, MalformedStatesFailToLoadAndLeaveNoEntries) {
  const std::vector<uint8_t> head = {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  const struct {
    const char* what;
    std::vector<uint8_t> blob;
  } cases[] = {
      {"name without NUL", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}},
      {"body shorter than its name field", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 0}},
      {"stream ends inside the blob", {9, 0, 0, 0, 'a', 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ArchiveHarness archive;
    std::vector<uint8_t> state = head;
    state.insert(state.end(), c.blob.begin(), c.blob.end());
    uint32_t used = 0;
    EXPECT_NE(archive.control()->Load(state.data(), static_cast<uint32_t>(state.size()), &used),
              kZbxOk)
        << c.what;
    EXPECT_EQ(archive.Call(kIsLoading, kZbxInvokeGet, {Variant::String("a")}).status, kZbxOk);
    EXPECT_EQ(archive.Call(kLoadFile, kZbxInvokeMethod, {Variant::String("a")}).error_text,
              kIdNameNotFound)
        << c.what;
  }
}

// A host's keyed storage: values by name, as a host that stores named properties keeps them.
class MapBag : public ZbxPropertyBag {
 public:
  std::map<std::string, Variant> values;

  ZbxStatus QueryInterface(const ZbxGuid*, void**) override { return kStatusNoInterface; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZbxStatus Read(const char* key, ZbxVariant* value) override {
    const auto it = values.find(key);
    if (it == values.end()) return kZbxFalse;
    Variant(it->second).Release(value);
    return kZbxOk;
  }
  ZbxStatus Write(const char* key, const ZbxVariant* value) override {
    Variant copy;  // the caller keeps its value
    const ZbxStatus status = CoerceVariant(*value, value->type, &copy);
    values[key] = std::move(copy);
    return status;
  }
};

TEST_F(QJAr1CtrlTest, KeyedFormHoldsTheCountAndOneBlobPerEntry) {
  MapBag bag;
  ASSERT_EQ(archive_.control()->SaveKeyed(&bag, 1), kZbxOk);
  EXPECT_EQ(bag.values.at("NumberOfIDs").long_value(), 3);
  const std::vector<uint8_t> bin2 = bag.values.at("Bin2").blob();
  EXPECT_EQ(bin2, (std::vector<uint8_t>{'E', 'm', 'p', 't', 'y', '.', 'b', 'i', 'n', 0, 0, 0}));
  EXPECT_EQ(bag.values.count("Bin3"), 0u);

  ArchiveHarness copy;
  ASSERT_EQ(copy.control()->LoadKeyed(&bag), kZbxOk);
  EXPECT_EQ(copy.Save(), stream_);

  bag.values.erase("Bin1");
  ArchiveHarness broken;
  EXPECT_NE(broken.control()->LoadKeyed(&bag), kZbxOk);
  bag.values.clear();
  ArchiveHarness empty;
  ASSERT_EQ(empty.control()->LoadKeyed(&bag), kZbxOk);
  EXPECT_EQ(empty.Call(kLoadFile, kZbxInvokeMethod, {Variant::String("Beam2.bmp")}).error_text,
            kIdNameNotFound);
}

TEST(QJAr1CtrlStateTest, NewControlIsEmptyAndSavesHeaderAndZeroCount) {
  ArchiveHarness archive;
  ASSERT_EQ(archive.control()->InitNew(), kZbxOk);
  const ZbxSize extent{714, 900};
  archive.control()->SetExtent(&extent);
  EXPECT_EQ(archive.Save(),
            (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0xCA, 0x02, 0x00, 0x00, 0x84, 0x03,
                                  0x00, 0x00, 0,    0,    0,    0,    0,    0,    0,    0}));
}

TEST(QJAr1CtrlStateTest, InvisibleAtRunTimeWithNoEventsAndTheStockAboutBox) {
  ArchiveHarness archive;
  ZbxMemberInfo info{};
  EXPECT_EQ(archive.dispatch()->GetEventInfo(0, &info), kZbxFalse);
  int32_t dispid = 0;
  ASSERT_EQ(archive.dispatch()->GetMemberId("aboutbox", &dispid), kZbxOk);
  EXPECT_EQ(dispid, -552);
  EXPECT_EQ(CQJAr1Ctrl::kMiscStatus, 0x20591u);
  EXPECT_EQ(FindModuleClass(kClsidQJAr1Ctrl)->misc_status, 0x20591u);
}

TEST(QJAr1CtrlStateTest, AboutBoxShowsItsDialog) {
  ArchiveHarness archive;
  testing::ScriptedSite site;
  archive.control()->SetSite(&site);
  site.actions.push_back({testing::DialogAction::kPress, kZbxIdOk, ""});
  ASSERT_EQ(archive.Call(-552, kZbxInvokeMethod).status, kZbxOk);
  ASSERT_EQ(site.dialogs.size(), 1u);
  const testing::ShownDialog& about = site.dialogs[0];
  EXPECT_EQ(about.caption, "About QJAr1 Control");
  EXPECT_EQ(about.width, 260);
  EXPECT_EQ(about.height, 55);
  EXPECT_EQ(about.font, "MS Sans Serif");
  EXPECT_EQ(about.point_size, 8);
  EXPECT_EQ(about.result, kZbxIdOk);
  ASSERT_EQ(about.items.size(), 3u);
  EXPECT_EQ(about.items[1].text, "QJAr1 Control, Version 1.0");
  EXPECT_EQ(about.items[2].text, "OK");
  EXPECT_EQ(about.items[2].x, 221);
  archive.control()->SetSite(nullptr);
}

}  // namespace
}  // namespace zbx
