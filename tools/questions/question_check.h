#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/questions/kanji_dictionary.h"
#include "tools/questions/question_source.h"
#include "tools/questions/school_readings.h"

namespace zbx {

// Widest text that fits the reading and usage boxes of the play screen, in display cells
// (a full-width character is two cells).
inline constexpr int kMaxTextCells = 42;
inline constexpr int kMinLevels = 5;
inline constexpr int kMaxLevels = 20;
inline constexpr int kKanjiPerLevel = 10;
inline constexpr int kMaxShownReadings = 4;

// The school grade (1..6) that teaches a kanji; 0 for none.
using GradeOfKanji = std::function<int(char32_t)>;

// One reading as shown in a Reading item: "ね(る)" has the stem "ね".
struct ShownReading {
  std::u32string text;
  std::u32string stem;
  bool on = false;  // katakana
};

// Splits a Reading value at "・"; empty when it is malformed (error says why).
std::vector<ShownReading> ParseReadings(const std::u32string& reading, std::string* error);

// Whether the kana marked in a usage line spell the reading, voiced or doubled as in a word.
bool SpellsReading(const std::u32string& marked, const ShownReading& reading);

// The reading rules, which need only the school table: every shown reading is one that
// elementary school teaches, two to four are shown (fewer only where the table has fewer), and
// every marked run spells a shown reading. The build refuses a source that breaks them.
std::vector<std::string> CheckReadingRules(const QuestionSource& source,
                                           const SchoolReadings& table);

// Every check of a grade's source; returns the faults found, each naming its line.
std::vector<std::string> CheckQuestionSource(const QuestionSource& source, int grade,
                                             const KanjiDictionary& dictionary,
                                             const SchoolReadings& table);

// The checks of a teacher's own list for `grade`: every rule of a row as in a grade's set, but
// 1 to 20 levels, kanji of the grade or an earlier one (grades from the school table, so no
// dictionary is needed where the list is installed), a kanji may come back in later levels,
// and no kanji of the grade need be there.
std::vector<std::string> CheckTeacherList(const QuestionSource& source, int grade,
                                          const SchoolReadings& table);

}  // namespace zbx
