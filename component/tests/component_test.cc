#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "component/guid.h"
#include "component/registry.h"
#include "component/status.h"
#include "component/variant.h"

namespace zbx {
namespace {

TEST(GuidTest, FormatsAndParsesBack) {
  const ZbxGuid g = {0x1234ABCD, 0x0102, 0xA0B0, {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 2, 3}};
  EXPECT_EQ(FormatGuid(g), "{1234ABCD-0102-A0B0-DEAD-BEEF00010203}");
  EXPECT_EQ(ParseGuid("{1234abcd-0102-a0b0-dead-beef00010203}"), g);
  for (const char* bad :
       {"", "1234ABCD-0102-A0B0-DEAD-BEEF00010203", "{1234ABCD-0102-A0B0-DEAD-BEEF0001020}",
        "{1234ABCD-0102-A0B0-DEADXBEEF00010203}", "{1234ABCG-0102-A0B0-DEAD-BEEF00010203}"}) {
    EXPECT_FALSE(ParseGuid(bad).has_value()) << bad;
  }
}

TEST(VariantTest, CoercesAsDispatchDoes) {
  struct Case {
    Variant in;
    uint16_t to;
    ZbxStatus status;
    int64_t expected;
  };
  const Case cases[] = {
      {Variant::Long(-32768), kZbxInteger, kZbxOk, -32768},
      {Variant::Long(32768), kZbxInteger, kStatusOverflow, 0},
      {Variant::Integer(-1), kZbxLong, kZbxOk, -1},
      {Variant::Long(7), kZbxBoolean, kZbxOk, -1},
      {Variant::Long(0), kZbxBoolean, kZbxOk, 0},
      {Variant::Boolean(true), kZbxInteger, kZbxOk, -1},
      {Variant::Color(0x80000005), kZbxLong, kZbxOk, static_cast<int32_t>(0x80000005)},
      {Variant::Long(-1), kZbxColor, kZbxOk, 0xFFFFFFFF},
      {Variant::String("5"), kZbxInteger, kStatusTypeMismatch, 0},
      {Variant::Integer(5), kZbxString, kStatusTypeMismatch, 0},
  };
  for (const Case& c : cases) {
    Variant out;
    EXPECT_EQ(CoerceVariant(c.in.raw(), c.to, &out), c.status) << VarTypeName(c.in.type());
    if (c.status != kZbxOk) continue;
    ASSERT_EQ(out.type(), c.to);
    switch (c.to) {
      case kZbxInteger:
        EXPECT_EQ(out.integer(), c.expected);
        break;
      case kZbxLong:
        EXPECT_EQ(out.long_value(), c.expected);
        break;
      case kZbxBoolean:
        EXPECT_EQ(out.raw().value.boolean, c.expected);
        break;
      case kZbxColor:
        EXPECT_EQ(out.color(), c.expected);
        break;
    }
  }
}

TEST(VariantTest, StringsAndBlobsAreDeepCopies) {
  Variant a = Variant::String("漢字");
  Variant b = a;
  EXPECT_NE(a.raw().value.string, b.raw().value.string);
  EXPECT_EQ(b.string(), "漢字");
  const uint8_t bytes[] = {1, 2, 3};
  Variant blob = Variant::Blob(bytes, 3);
  Variant copy;
  ASSERT_EQ(CoerceVariant(blob.raw(), kZbxBlob, &copy), kZbxOk);
  EXPECT_EQ(copy.blob(), (std::vector<uint8_t>{1, 2, 3}));
}

ClassRecord SampleRecord() {
  ClassRecord r;
  r.clsid = *ParseGuid("{00000001-0002-0003-0405-060708090A0B}");
  r.prog_id = "ZBX.Thing.1";
  r.type_name = "Thing Control";
  r.module_path = "/opt/zbx/thing.so";
  r.misc_status = 0x20191;
  r.toolbox_bitmap = 1;
  r.typelib = ParseGuid("{00000001-0002-0003-0405-0607080900FF}");
  r.typelib_major = 1;
  r.pages = {*ParseGuid("{00000001-0002-0003-0405-060708090A0C}")};
  return r;
}

TEST(RegistryTest, RecordsRoundTrip) {
  const ClassRecord r = SampleRecord();
  const std::string text = FormatClassRecord(r);
  EXPECT_NE(text.find("misc_status=0x00020191\n"), std::string::npos);
  EXPECT_NE(text.find("threading=Apartment\n"), std::string::npos);
  EXPECT_NE(text.find("typelib_version=1.0\n"), std::string::npos);
  const auto back = ParseClassRecord(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(FormatClassRecord(*back), text);
}

TEST(RegistryTest, RefusesMalformedRecords) {
  const std::string good = FormatClassRecord(SampleRecord());
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"clsid={00000001", "clsid={0000000X"},
           {"misc_status=0x00020191", "misc_status=0x1FFFFFFFF"},
           {"typelib_version=1.0", "typelib_version=1"},
           {"pages={", "pages=x{"},
           {"toolbox_bitmap=1", "toolbox_bitmap=2220020180"}}) {
    std::string bad = good;
    bad.replace(bad.find(from), from.size(), to);
    EXPECT_FALSE(ParseClassRecord(bad).has_value()) << to;
  }
  EXPECT_FALSE(ParseClassRecord("progid=X\n").has_value());
}

TEST(RegistryTest, StoresFindsAndRemovesClasses) {
  const auto root = std::filesystem::path(testing::TempDir()) / "zbx-registry-test";
  std::filesystem::remove_all(root);
  ClassRegistry registry(root);
  const ClassRecord r = SampleRecord();
  ASSERT_TRUE(registry.WriteClass(r));
  EXPECT_TRUE(registry.FindClass(r.clsid));
  ASSERT_TRUE(registry.FindProgId("zbx.thing.1"));
  EXPECT_EQ(registry.FindProgId("ZBX.THING.1")->module_path, "/opt/zbx/thing.so");
  EXPECT_FALSE(registry.FindProgId("ZBX.Thing.2"));
  EXPECT_TRUE(registry.RemoveClass(r.clsid));
  EXPECT_FALSE(registry.FindClass(r.clsid));
  EXPECT_TRUE(registry.RemoveClass(r.clsid)) << "removing an absent class is no failure";
  EXPECT_FALSE(std::filesystem::exists(root)) << "the emptied registry leaves no folder";
}

TEST(RegistryTest, KeepsFoldersThatStillHoldSomething) {
  const auto root = std::filesystem::path(testing::TempDir()) / "zbx-registry-keep-test";
  std::filesystem::remove_all(root);
  ClassRegistry registry(root);
  ClassRecord a = SampleRecord(), b = SampleRecord();
  b.clsid.data1 ^= 1;
  ASSERT_TRUE(registry.WriteClass(a));
  ASSERT_TRUE(registry.WriteClass(b));
  EXPECT_TRUE(registry.RemoveClass(a.clsid));
  EXPECT_TRUE(registry.FindClass(b.clsid));
  EXPECT_TRUE(registry.RemoveClass(b.clsid));
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(RegistryTest, FollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  EXPECT_EQ(ClassRegistry::ForUser().root(), "/somewhere/data/zubrix-registry");
  // A relative value is ignored, as the XDG rules say.
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", "/home/pupil", 1);
  EXPECT_EQ(ClassRegistry::ForUser().root(), "/home/pupil/.local/share/zubrix-registry");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace zbx
