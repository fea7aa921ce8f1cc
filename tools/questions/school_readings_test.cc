// The school table of readings: how a Reading value's form finds its entry and stage.
#include "tools/questions/school_readings.h"

#include <gtest/gtest.h>

#include "tools/questions/kana_text.h"

namespace zbx {
namespace {

TEST(SchoolReadings, FindsEachShownFormWithItsStage) {
  const SchoolReadings table = SchoolReadings::Parse(
      "kanji\treading\tkind\tstage\n"
      "練\tレン\ton\t3\n練\tね-る\tkun\t3\n"
      "異\tこと\tkun\t6\n"
      "生\tき\tkun\tM\n生\tい-きる\tkun\t1\n"
      "not a line\n練\tx\tkun\t9\n");
  EXPECT_EQ(table.bad_lines(), 2);
  struct Case {
    char32_t kanji;
    const char32_t* shown;
    char stage;  // 0: not found
  };
  for (const Case& c : std::vector<Case>{{U'練', U"レン", '3'},
                                         {U'練', U"ね(る)", '3'},
                                         {U'練', U"ね", 0},
                                         {U'練', U"ね(れる)", 0},
                                         {U'異', U"こと(なる)", '6'},
                                         {U'生', U"き(る)", 'M'},
                                         {U'生', U"い(きる)", '1'},
                                         {U'犬', U"いぬ", 0}}) {
    const StagedReading* r = table.Find(c.kanji, c.shown);
    EXPECT_EQ(r ? r->stage : 0, c.stage) << EncodeUtf8(c.shown);
  }
  EXPECT_EQ(table.ElementaryCount(U'生'), 1);
  EXPECT_FALSE(table.Knows(U'犬'));
}

}  // namespace
}  // namespace zbx
