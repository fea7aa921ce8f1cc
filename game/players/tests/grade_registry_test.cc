#include "game/players/grade_registry.h"

#include <gtest/gtest.h>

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

TEST_F(GradeRegistryTest, NumbersOutsideTheirTablesAreHeldInside) {
  struct Case {
    const char* key;
    const char* stored;
    int want;
  };
  const Case cases[] = {
      {"LevelNum", "25", 19},   {"LevelNum", "-1", 0},      {"LevelNum", "7", 7},
      {"LevelNum", "x", 0},     {"RecPlayerNum", "11", 10}, {"RecPlayerNum", "-5", 0},
      {"RecPlayerNum", "3", 3}, {"Level2", "99", 20},       {"Level2", "-2", 0},
      {"Speed", "abc", 2000},   {"Speed", "1500", 1500},    {"HiSpeed", "", 600},
      {"HiScore4", "12.5", 0},  {"HiScore4", " 300 ", 300}, {"HiScore4", "9999999999", 0},
  };
  for (const Case& c : cases) {
    Set(c.key, c.stored);
    int got = 0;
    const std::string key = c.key;
    if (key == "LevelNum") got = reg_.LevelNum();
    if (key == "RecPlayerNum") got = reg_.RecPlayerNum();
    if (key == "Level2") got = reg_.PlayerLevel(2);
    if (key == "Speed") got = reg_.Speed();
    if (key == "HiSpeed") got = reg_.HiSpeed();
    if (key == "HiScore4") got = reg_.HiScore(4);
    EXPECT_EQ(got, c.want) << c.key << "=" << c.stored;
  }
}

TEST_F(GradeRegistryTest, EmptyNoNameAndUnsafeNamesReadAsEmptySlots) {
  const char* names[] = {"NoName", "..", ".", "a/b", "あいう", ""};
  for (int i = 0; i < 6; ++i) Set("Player" + std::to_string(i), names[i]);
  EXPECT_EQ(reg_.PlayerName(0), "");
  EXPECT_EQ(reg_.PlayerName(1), "");
  EXPECT_EQ(reg_.PlayerName(2), "");
  EXPECT_EQ(reg_.PlayerName(3), "");
  EXPECT_EQ(reg_.PlayerName(4), "あいう");
  EXPECT_EQ(reg_.PlayerName(5), "");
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
  EXPECT_EQ(ParseStoredNumber("+7"), 7);
  EXPECT_EQ(ParseStoredNumber("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseStoredNumber("2147483648"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("1 2"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber("0x10"), std::nullopt);
  EXPECT_EQ(ParseStoredNumber(""), std::nullopt);
}

}  // namespace
}  // namespace zbx
