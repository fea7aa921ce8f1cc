#include "archive/store/stream_form.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "archive/store/test_support.h"

namespace zbx {
namespace {

using testing::Pattern;
using testing::ScopedTempDir;

std::vector<uint8_t> U32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class StreamFormTest : public ::testing::Test {
 protected:
  void Add(ArchiveStore& store, const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_GE(store.AddEntry(name, dir_.WriteFile("src-" + name, bytes)), 0);
  }
  std::vector<uint8_t> TwoEntryStream() {
    ArchiveStore store;
    Add(store, "Beam2.bmp", Pattern(20678));
    Add(store, "abc", {});
    return SaveArchiveStream(store, 714, 900);
  }

  ScopedTempDir dir_;
};

TEST_F(StreamFormTest, SavedStreamIsHeaderCountAndWholeBlocks) {
  const std::vector<uint8_t> expected = Concat({
      U32(0x00010000),
      U32(714),
      U32(900),
      U32(0),  // framework part, no stock properties
      U32(2),  // NumberOfIDs
      {0xD2, 0x50, 0x00, 0x00, 'B', 'e', 'a', 'm', '2', '.', 'b', 'm', 'p', 0, 0, 0},
      Pattern(20678),
      {0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0},
  });
  EXPECT_EQ(TwoEntryStream(), expected);
}

TEST_F(StreamFormTest, LoadThenSaveGivesTheSameBytesAndStopsAtTheStreamsEnd) {
  const std::vector<uint8_t> saved = TwoEntryStream();
  std::vector<uint8_t> hosted = saved;
  hosted.insert(hosted.end(), {0xEE, 0xEE});  // the host's next data
  ArchiveStore store;
  StreamHeader header;
  size_t consumed = 0;
  ASSERT_TRUE(LoadArchiveStream(hosted, &store, &header, &consumed));
  EXPECT_EQ(consumed, saved.size());
  EXPECT_EQ(header.version, StreamHeader::kVersion);
  EXPECT_EQ(header.extent_width, 714);
  EXPECT_EQ(header.extent_height, 900);
  ASSERT_EQ(store.EntryCount(), 2);
  EXPECT_EQ(store.FindEntry("BEAM2.BMP"), 0);
  EXPECT_EQ(store.EntryContent(0).data.size(), 20678u);
  EXPECT_FALSE(store.IsExtracted(0));
  EXPECT_EQ(SaveArchiveStream(store, header.extent_width, header.extent_height), saved);
}

TEST_F(StreamFormTest, EveryTruncationFailsAndLeavesTheStoreEmpty) {
  ArchiveStore source;
  Add(source, "ab", {1, 2, 3});
  Add(source, "cdefg", {4});
  const std::vector<uint8_t> saved = SaveArchiveStream(source, 1, 2);
  for (size_t cut = 16; cut < saved.size(); ++cut) {
    ArchiveStore store;
    Add(store, "old", {9});
    StreamHeader header;
    size_t consumed = 0;
    EXPECT_FALSE(LoadArchiveStream({saved.data(), cut}, &store, &header, &consumed)) << cut;
    EXPECT_EQ(store.EntryCount(), 0) << cut;
  }
}

TEST_F(StreamFormTest, MalformedCountsAndBlobsAreRefused) {
  const std::vector<uint8_t> head = Concat({U32(0x00010000), U32(10), U32(10), U32(0)});
  const struct {
    const char* what;
    std::vector<uint8_t> rest;
  } cases[] = {
      {"negative count", U32(0xFFFFFFFF)},
      {"count beyond the blobs", Concat({U32(0x7FFFFFFF), U32(4), {'a', 0, 0, 0}})},
      {"blob length beyond the stream", Concat({U32(1), U32(0xFFFFFFF0), {'a', 0, 0, 0}})},
      {"name without NUL", Concat({U32(1), U32(4), {'a', 'b', 'c', 'd'}})},
      {"body shorter than the name field", Concat({U32(1), U32(5), {'a', 'b', 'c', 'd', 0}})},
      {"empty body", Concat({U32(1), U32(0)})},
  };
  for (const auto& c : cases) {
    ArchiveStore store;
    StreamHeader header;
    size_t consumed = 0;
    EXPECT_FALSE(LoadArchiveStream(Concat({head, c.rest}), &store, &header, &consumed)) << c.what;
    EXPECT_EQ(store.EntryCount(), 0) << c.what;
  }
}

TEST_F(StreamFormTest, BackColorFollowsTheMaskWhenItsBitIsSet) {
  const std::vector<uint8_t> stream =
      Concat({U32(0x00010000), U32(10), U32(20), U32(1), U32(0x00123456), U32(0)});
  ArchiveStore store;
  StreamHeader header;
  size_t consumed = 0;
  ASSERT_TRUE(LoadArchiveStream(stream, &store, &header, &consumed));
  EXPECT_EQ(header.back_color, 0x00123456);
  EXPECT_EQ(consumed, stream.size());
}

TEST_F(StreamFormTest, LoadingReleasesEntriesExtractedBefore) {
  ArchiveStore store;
  Add(store, "a.bmp", {1, 2});
  ASSERT_TRUE(store.ExtractEntry(0));
  const std::vector<uint8_t> saved = SaveArchiveStream(store, 1, 1);
  StreamHeader header;
  size_t consumed = 0;
  ASSERT_TRUE(LoadArchiveStream(saved, &store, &header, &consumed));
  EXPECT_FALSE(store.IsExtracted(0));
  EXPECT_TRUE(dir_.TempFiles().empty());
}

// The keyed form: each value under its name, as a host that stores named properties keeps it.
class KeyedBag : public PropertyExchange {
 public:
  using Value = std::variant<int32_t, std::vector<uint8_t>>;

  ExchangeMode mode = ExchangeMode::kSave;
  std::map<std::string, Value> values;

  ExchangeMode Mode() const override { return mode; }
  bool ExchangeLong(const std::string& key, int32_t* value, int32_t def) override {
    if (mode == ExchangeMode::kSave) {
      values[key] = *value;
      return true;
    }
    const auto it = values.find(key);
    *value =
        (mode == ExchangeMode::kLoad && it != values.end()) ? std::get<int32_t>(it->second) : def;
    return true;
  }
  bool SaveBlob(const std::string& key, std::span<const uint8_t> body) override {
    values[key] = std::vector<uint8_t>(body.begin(), body.end());
    return true;
  }
  bool LoadBlob(const std::string& key, std::vector<uint8_t>* body) override {
    const auto it = values.find(key);
    if (it == values.end()) return false;
    *body = std::get<std::vector<uint8_t>>(it->second);
    return true;
  }
};

TEST_F(StreamFormTest, KeyedFormStoresCountAndNumberedBlobs) {
  ArchiveStore store;
  for (int i = 0; i < 11; ++i) Add(store, "f" + std::to_string(i), {static_cast<uint8_t>(i)});
  KeyedBag bag;
  ASSERT_TRUE(store.DoPropExchange(bag));
  EXPECT_EQ(std::get<int32_t>(bag.values.at("NumberOfIDs")), 11);
  EXPECT_EQ(std::get<std::vector<uint8_t>>(bag.values.at("Bin10")),
            (std::vector<uint8_t>{'f', '1', '0', 0, 10}));
  EXPECT_EQ(bag.values.size(), 12u);

  bag.mode = ExchangeMode::kLoad;
  ArchiveStore loaded;
  ASSERT_TRUE(loaded.DoPropExchange(bag));
  EXPECT_EQ(loaded.EntryCount(), 11);
  EXPECT_EQ(loaded.EntryName(7), "f7");

  bag.values.erase("Bin4");
  EXPECT_FALSE(loaded.DoPropExchange(bag));
  EXPECT_EQ(loaded.EntryCount(), 0);
}

TEST_F(StreamFormTest, KeyedStateWithoutCountAndResetBothGiveAnEmptyStore) {
  for (ExchangeMode mode : {ExchangeMode::kLoad, ExchangeMode::kReset}) {
    ArchiveStore store;
    Add(store, "a", {1});
    KeyedBag bag;
    bag.mode = mode;
    bag.values["Bin0"] = std::vector<uint8_t>{'x', 0, 0, 0};
    EXPECT_TRUE(store.DoPropExchange(bag));
    EXPECT_EQ(store.EntryCount(), 0);
  }
}

}  // namespace
}  // namespace zbx
