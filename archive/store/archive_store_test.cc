#include "archive/store/archive_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "archive/store/test_support.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using testing::Pattern;
using testing::ReadAll;
using testing::ScopedTempDir;

class ArchiveStoreTest : public ::testing::Test {
 protected:
  // Adds a file of size bytes under name; returns the index.
  int32_t Add(const std::string& name, size_t size, uint8_t seed = 1) {
    return store_.AddEntry(name, dir_.WriteFile("src-" + name, Pattern(size, seed)));
  }

  ScopedTempDir dir_;
  ArchiveStore store_;
};

TEST_F(ArchiveStoreTest, AddAppendsInOrderAndKeepsTheFileWhole) {
  EXPECT_EQ(Add("Beam2.bmp", 20678), 0);
  EXPECT_EQ(Add("Firepic.bmp", 3158, 9), 1);
  EXPECT_EQ(Add("empty.bin", 0), 2);
  ASSERT_EQ(store_.EntryCount(), 3);
  EXPECT_EQ(store_.EntryName(1), "Firepic.bmp");
  const EntryContentView content = store_.EntryContent(1);
  EXPECT_EQ(content.name, "Firepic.bmp");
  EXPECT_EQ(std::vector<uint8_t>(content.data.begin(), content.data.end()), Pattern(3158, 9));
  EXPECT_EQ(store_.Block(0).BodyLength(), 20690u);
  EXPECT_EQ(store_.Block(2).BodyLength(), 12u);
  EXPECT_TRUE(store_.EntryContent(2).data.empty());
}

TEST_F(ArchiveStoreTest, AddOfUnreadablePathFailsAndChangesNothing) {
  Add("kept.bmp", 10);
  for (const std::string& path : {(dir_.path() / "missing").string(), dir_.path().string()}) {
    EXPECT_EQ(store_.AddEntry("x", path), ArchiveStore::kAddOpenFailed) << path;
  }
  EXPECT_EQ(store_.EntryCount(), 1);
}

TEST_F(ArchiveStoreTest, FindIgnoresLetterCaseOnWholeNames) {
  Add("Beam2.bmp", 4);
  Add("Spacex.bmp", 4);
  const struct {
    const char* name;
    int32_t index;
  } cases[] = {{"SPACEX.BMP", 1}, {"spacex.bmp", 1},   {"Spacex.bmp", 1}, {"beam2.BMP", 0},
               {"Spacex.bm", -1}, {"Spacex.bmpx", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(store_.FindEntry(c.name), c.index) << c.name;
}

TEST_F(ArchiveStoreTest, SameFileTwiceGivesTwoEntriesFoundInOrder) {
  const std::string path = dir_.WriteFile("a.bmp", Pattern(8));
  EXPECT_EQ(store_.AddEntry("a.bmp", path), 0);
  EXPECT_EQ(store_.AddEntry("a.bmp", path), 1);
  EXPECT_EQ(store_.FindEntry("A.BMP"), 0);
  EXPECT_TRUE(store_.RemoveEntry("a.bmp"));
  EXPECT_EQ(store_.EntryCount(), 1);
  EXPECT_EQ(store_.FindEntry("a.bmp"), 0);
}

TEST_F(ArchiveStoreTest, RemoveOfUnknownNameChangesNothing) {
  Add("a.bmp", 8);
  EXPECT_FALSE(store_.RemoveEntry("b.bmp"));
  EXPECT_EQ(store_.EntryCount(), 1);
}

TEST_F(ArchiveStoreTest, ExtractionWritesOnlyTheDataToAPrivateNewFile) {
  Add("Beam2.bmp", 300, 3);
  ASSERT_TRUE(store_.ExtractEntry(0));
  ASSERT_TRUE(store_.IsExtracted(0));
  const std::string path = store_.ExtractedPath(0);
  EXPECT_EQ(fs::path(path).parent_path(), dir_.path());
  EXPECT_TRUE(
      std::regex_match(fs::path(path).filename().string(), std::regex("QJA[0-9A-F]{1,4}\\.TMP")))
      << path;
  EXPECT_EQ(ReadAll(path), Pattern(300, 3));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ArchiveStoreTest, ReleaseDeletesTheFileOnce) {
  Add("a.bmp", 10);
  EXPECT_FALSE(store_.ReleaseEntry(0));
  ASSERT_TRUE(store_.ExtractEntry(0));
  const std::string path = store_.ExtractedPath(0);
  EXPECT_TRUE(store_.ReleaseEntry(0));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(store_.IsExtracted(0));
  EXPECT_EQ(store_.ExtractedPath(0), "");
  EXPECT_FALSE(store_.ReleaseEntry(0));
}

TEST_F(ArchiveStoreTest, EmptyEntryExtractsToAnEmptyFile) {
  Add("empty.bin", 0);
  ASSERT_TRUE(store_.ExtractEntry(0));
  EXPECT_TRUE(fs::exists(store_.ExtractedPath(0)));
  EXPECT_EQ(fs::file_size(store_.ExtractedPath(0)), 0u);
}

TEST_F(ArchiveStoreTest, RecordsFollowTheirEntriesWhenAnEarlierOneIsRemoved) {
  Add("a.bmp", 4, 1);
  Add("b.bmp", 4, 2);
  Add("c.bmp", 4, 3);
  ASSERT_TRUE(store_.ExtractEntry(1));
  ASSERT_TRUE(store_.ExtractEntry(2));
  const std::string b_path = store_.ExtractedPath(1);
  const std::string c_path = store_.ExtractedPath(2);
  EXPECT_TRUE(store_.RemoveEntry("B.BMP"));
  EXPECT_FALSE(fs::exists(b_path));
  ASSERT_EQ(store_.EntryCount(), 2);
  EXPECT_EQ(store_.EntryName(1), "c.bmp");
  EXPECT_EQ(store_.ExtractedPath(1), c_path);
  EXPECT_EQ(ReadAll(c_path), Pattern(4, 3));
  EXPECT_FALSE(store_.IsExtracted(0));
}

TEST_F(ArchiveStoreTest, ExtractFailsWhenTheTemporaryDirectoryPathIsTooLong) {
  Add("a.bmp", 4);
  // Nested so that the path exists: creating the file must fail for its length alone.
  fs::path deep = dir_.path();
  while (deep.string().size() < 270) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  setenv("TMPDIR", deep.c_str(), 1);
  EXPECT_FALSE(store_.ExtractEntry(0));
  EXPECT_FALSE(store_.IsExtracted(0));
  EXPECT_TRUE(fs::is_empty(deep));
}

TEST(ArchiveStoreLifetimeTest, DestroyingTheStoreDeletesEveryExtractedFile) {
  ScopedTempDir dir;
  std::vector<std::string> paths;
  {
    ArchiveStore store;
    for (const char* name : {"a", "b", "c"}) {
      store.AddEntry(name, dir.WriteFile(std::string("src-") + name, Pattern(5)));
    }
    ASSERT_TRUE(store.ExtractEntry(0));
    ASSERT_TRUE(store.ExtractEntry(2));
    paths = {store.ExtractedPath(0), store.ExtractedPath(2)};
    ASSERT_EQ(dir.TempFiles().size(), 2u);
  }
  for (const auto& path : paths) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_TRUE(dir.TempFiles().empty());
}

}  // namespace
}  // namespace zbx
