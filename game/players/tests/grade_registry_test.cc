#include "game/players/grade_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/players/player_name.h"
#include "game/players/stored_number.h"
#include "shell/settings/memory_settings_store.h"

namespace zbx {
namespace {

class GradeRegistryTest : public ::testing::Test {
 protected:
  void Set(const std::string& key, const std::string& value) {
    store_.Write(kSettingsApp, "K3QXV", key, value);
  }
  std::string Get(const std::string& key) {
    return store_.Read(kSettingsApp, "K3QXV", key, "<absent>");
  }
  MemorySettingsStore store_;
  GradeRegistry reg_{store_, GradeSectionName(3)};
};

TEST_F(GradeRegistryTest, ANewGradeReadsItsDefaults) {
  EXPECT_EQ(reg_.section(), "K3QXV");
  EXPECT_EQ(reg_.LevelNum(), 0);
  EXPECT_EQ(reg_.Speed(), 2000);
  EXPECT_EQ(reg_.HiSpeed(), 600);
  EXPECT_EQ(reg_.HiSpeed(800), 800);
  EXPECT_EQ(reg_.RecPlayerNum(), 0);
  EXPECT_EQ(reg_.PlayerName(0), "");
  EXPECT_EQ(reg_.PlayerLevel(9), 0);
  EXPECT_EQ(reg_.HiScore(19), 0);
  EXPECT_EQ(reg_.Champ(0), "");
}

// Every number of a grade's section at the edges of what can be stored: each is read strictly
// and held where the game can use it, so none divides by zero, stops a timer or hides a player.
TEST_F(GradeRegistryTest, EveryNumberAtItsEdgesIsHeldWhereTheGameCanUseIt) {
  using Reader = std::function<int(GradeRegistry&)>;
  struct Key {
    const char* key;
    Reader read;
    // Values for: absent, the edges of the range and beyond, unreadable text.
    std::vector<std::pair<const char*, int>> cases;
  };
  const std::vector<std::pair<const char*, int>> unreadable = {
      {"", -1},
      {"abc", -1},
      {"12abc", -1},
      {" 5", -1},
      {"5 ", -1},
      {"+5", -1},
      {"5.0", -1},
      {"1e3", -1},
      {"0x10", -1},
      {"-", -1},
      {"２", -1},
      {"2147483648", -1},
      {"-2147483649", -1},
      {"99999999999999999999", -1},
  };
  const Key keys[] = {
      {"LevelNum",
       [](GradeRegistry& r) { return r.LevelNum(); },
       {{nullptr, 0},
        {"0", 0},
        {"-1", 0},
        {"4", 4},
        {"19", 19},
        {"20", 19},
        {"2147483647", 19},
        {"-2147483648", 0}}},
      {"Speed",
       [](GradeRegistry& r) { return r.Speed(); },
       {{nullptr, 2000},
        {"0", 500},
        {"-1", 500},
        {"499", 500},
        {"500", 500},
        {"3000", 3000},
        {"3001", 3000},
        {"2147483647", 3000}}},
      {"HiSpeed",
       [](GradeRegistry& r) { return r.HiSpeed(); },
       {{nullptr, 600},
        {"0", 300},
        {"299", 300},
        {"300", 300},
        {"2000", 2000},
        {"2001", 2000},
        {"-2147483648", 300}}},
      {"HiSpeed", [](GradeRegistry& r) { return r.HiSpeed(800); }, {{nullptr, 800}}},
      {"RecPlayerNum",
       [](GradeRegistry& r) { return r.RecPlayerNum(); },
       {{nullptr, 0}, {"0", 0}, {"-1", 0}, {"10", 10}, {"11", 10}, {"2147483647", 10}}},
      {"Level9",
       [](GradeRegistry& r) { return r.PlayerLevel(9); },
       {{nullptr, 0}, {"-1", 0}, {"0", 0}, {"20", 20}, {"21", 20}, {"2147483647", 20}}},
      {"HiScore19",
       [](GradeRegistry& r) { return r.HiScore(19); },
       {{nullptr, 0}, {"-1", 0}, {"0", 0}, {"32767", 32767}, {"32768", 32767}}},
  };
  for (const Key& k : keys) {
    // Unreadable text reads as the key's default (its value when absent).
    std::vector<std::pair<const char*, int>> cases = k.cases;
    for (auto [text, unused] : unreadable) cases.push_back({text, k.cases.front().second});
    for (auto [stored, want] : cases) {
      MemorySettingsStore store;
      if (stored != nullptr) store.Write(kSettingsApp, "K3QXV", k.key, stored);
      GradeRegistry registry(store, "K3QXV");
      EXPECT_EQ(k.read(registry), want) << k.key << "=" << (stored ? stored : "<absent>");
    }
  }
}

// A count that is damaged or too small never hides a player: the slots holding names count.
TEST_F(GradeRegistryTest, RecPlayerNumCoversEverySlotThatHoldsAName) {
  struct Case {
    const char* stored;
    std::vector<int> named;
    int want;
  };
  const Case cases[] = {
      {"abc", {0, 1, 2}, 3}, {nullptr, {0}, 1}, {"1", {0, 4}, 5},
      {"7", {0}, 7},         {"0", {}, 0},      {"-3", {9}, 10},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    if (c.stored != nullptr) store.Write(kSettingsApp, "K3QXV", "RecPlayerNum", c.stored);
    for (int slot : c.named) store.Write(kSettingsApp, "K3QXV", IndexedKey("Player", slot), "な");
    store.Write(kSettingsApp, "K3QXV", "Player8", "NoName");
    EXPECT_EQ(GradeRegistry(store, "K3QXV").RecPlayerNum(), c.want) << (c.stored ? c.stored : "-");
  }
}

TEST_F(GradeRegistryTest, EmptyNoNameAndUnsafeNamesReadAsEmptySlots) {
  const std::string too_long(245, 'a');
  const std::string longest(kMaxPlayerNameBytes, 'a');
  struct Case {
    std::string stored;
    std::string want;
  };
  const Case cases[] = {
      {"NoName", ""},       {"..", ""},       {".", ""},      {"a/b", ""},
      {"a\\b", ""},         {"あ\nい", ""},   {"あ\rい", ""}, {"\x7f", ""},
      {"\xc2\x85", ""},     {"\xff\xfe", ""}, {too_long, ""}, {longest, longest},
      {"あいう", "あいう"}, {"", ""},
  };
  for (const Case& c : cases) {
    Set("Player4", c.stored);
    EXPECT_EQ(reg_.PlayerName(4), c.want) << c.stored;
    if (c.stored == kNoName) continue;  // a slot's mark, not a champion's
    Set("Champ4", c.stored);
    EXPECT_EQ(reg_.Champ(4), c.want) << c.stored;
  }
  EXPECT_EQ(reg_.PlayerName(6), "") << "absent";
  EXPECT_EQ(reg_.PlayerName(10), "") << "outside the table";
}

TEST_F(GradeRegistryTest, WritesDecimalTextUnderIndexedKeys) {
  reg_.SetRecPlayerNum(4);
  reg_.SetPlayerName(3, "かきく");
  reg_.SetPlayerLevel(3, 2);
  reg_.SetHiScore(19, 1250, "かきく");
  reg_.SetSpeeds(1800, 700);
  reg_.SetPlayerName(10, "x");
  reg_.SetHiScore(20, 1, "x");
  EXPECT_EQ(Get("RecPlayerNum"), "4");
  EXPECT_EQ(Get("Player3"), "かきく");
  EXPECT_EQ(Get("Level3"), "2");
  EXPECT_EQ(Get("HiScore19"), "1250");
  EXPECT_EQ(Get("Champ19"), "かきく");
  EXPECT_EQ(Get("Speed"), "1800");
  EXPECT_EQ(Get("HiSpeed"), "700");
  EXPECT_EQ(Get("Player10"), "<absent>");
  EXPECT_EQ(Get("HiScore20"), "<absent>");
}

TEST(StoredNumberTest, OnlyWholeDecimalNumbersWithin32Bits) {
  EXPECT_EQ(ParseStoredNumber("42"), 42);
  EXPECT_EQ(ParseStoredNumber("007"), 7);
  EXPECT_EQ(ParseStoredNumber("+7"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber(" 7"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseStoredNumber("2147483648"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("1 2"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("0x10"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber(""), std::nullopt);
}

}  // namespace
}  // namespace zbx
