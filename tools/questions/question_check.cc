#include "tools/questions/question_check.h"

#include <algorithm>
#include <set>

#include "shell/text/shift_jis.h"
#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

std::string At(const QuestionRow& row) {
  return "line " + std::to_string(row.line) + " (" + EncodeUtf8(row.kanji) + "): ";
}

bool AllOf(const std::u32string& s, bool (*pred)(char32_t)) {
  return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

std::string Joined(const std::vector<ShownReading>& readings) {
  std::u32string out;
  for (const auto& r : readings) out += (out.empty() ? U"" : U"・") + r.text;
  return EncodeUtf8(out);
}

std::string StageName(char stage) { return stage == 'M' ? "middle school (M)" : "high school (H)"; }

// Each shown reading is taught in elementary school, and the row shows two to four of them.
void CheckShownStages(const QuestionRow& row, const std::vector<ShownReading>& readings,
                      const SchoolReadings& table, std::vector<std::string>* errors) {
  const char32_t kanji = row.kanji[0];
  if (!table.Knows(kanji)) {
    errors->push_back(At(row) + "the kanji is not in the school table of readings");
    return;
  }
  for (const auto& r : readings) {
    const StagedReading* staged = table.Find(kanji, r.text);
    if (!staged)
      errors->push_back(At(row) + "reading " + EncodeUtf8(r.text) +
                        " is not a reading of the kanji in the school table");
    else if (!staged->Elementary())
      errors->push_back(At(row) + "reading " + EncodeUtf8(r.text) + " is taught in " +
                        StageName(staged->stage) + ", not in elementary school");
  }
  const int available = table.ElementaryCount(kanji);
  const int shown = static_cast<int>(readings.size());
  if (shown > kMaxShownReadings || shown < std::min(2, available))
    errors->push_back(At(row) + std::to_string(shown) + (shown == 1 ? " reading" : " readings") +
                      " shown; show two to four of its " + std::to_string(available) +
                      " elementary readings");
}

// Every marked run spells a shown reading, voiced or doubled as in the word.
void CheckMarks(const QuestionRow& row, const std::vector<ShownReading>& readings,
                const std::vector<std::u32string>& marked, std::vector<std::string>* errors) {
  for (const auto& m : marked) {
    const bool found = std::any_of(readings.begin(), readings.end(),
                                   [&](const ShownReading& r) { return SpellsReading(m, r); });
    if (!found)
      errors->push_back(At(row) + "marked kana " + EncodeUtf8(m) + " spell no shown reading (" +
                        Joined(readings) + "), not even voiced or doubled");
  }
}

// Each shown reading has an example, or the note says why not.
void CheckCoverage(const QuestionRow& row, const std::vector<ShownReading>& readings,
                   const std::vector<std::u32string>& marked, std::vector<std::string>* errors) {
  for (const auto& r : readings) {
    const bool used = std::any_of(marked.begin(), marked.end(),
                                  [&](const std::u32string& m) { return SpellsReading(m, r); });
    const bool excused =
        std::find(row.uncovered.begin(), row.uncovered.end(), r.text) != row.uncovered.end() ||
        std::find(row.uncovered.begin(), row.uncovered.end(), r.stem) != row.uncovered.end();
    if (!used && !excused)
      errors->push_back(At(row) + "reading " + EncodeUtf8(r.text) + " has no example");
  }
  for (const auto& u : row.uncovered) {
    const bool shown = std::any_of(readings.begin(), readings.end(), [&](const ShownReading& r) {
      return r.text == u || r.stem == u;
    });
    if (!shown) errors->push_back(At(row) + "uncovered " + EncodeUtf8(u) + " is not shown");
  }
}

void CheckRowReadings(const QuestionRow& row, const SchoolReadings& table,
                      std::vector<std::string>* errors) {
  if (row.kanji.size() != 1) return;  // named by the row checks
  std::string error;
  const auto readings = ParseReadings(row.reading, &error);
  if (readings.empty()) return;  // a malformed Reading is named by the row checks
  CheckShownStages(row, readings, table, errors);
  const SentenceAndMask sm = MakeSentenceAndMask(row.marked_sentence);
  if (sm.error.empty()) CheckMarks(row, readings, sm.marked, errors);
}

// Kanji of a later grade (or of none) must be followed by their reading in "( )".
void CheckLaterKanji(const QuestionRow& row, const std::u32string& sentence, int grade,
                     const GradeOfKanji& grade_of, std::vector<std::string>* errors) {
  for (size_t i = 0; i < sentence.size(); ++i) {
    const char32_t c = sentence[i];
    if (!IsKanji(c)) continue;
    const int g = grade_of(c);
    if (g >= 1 && g <= grade) continue;
    size_t j = i + 1;
    while (j < sentence.size() && IsKanji(sentence[j])) ++j;  // a compound may share one reading
    bool ok = j < sentence.size() && sentence[j] == U'(';
    size_t k = j + 1;
    while (ok && k < sentence.size() && IsHiragana(sentence[k])) ++k;
    ok = ok && k > j + 1 && k < sentence.size() && sentence[k] == U')';
    if (!ok)
      errors->push_back(At(row) + "kanji " + EncodeUtf8(c) + " of a later grade lacks its reading");
  }
}

void CheckText(const QuestionRow& row, const char* what, const std::u32string& text,
               std::vector<std::string>* errors) {
  const std::optional<size_t> cells = ShiftJisWidth(EncodeUtf8(text));
  if (!cells)
    errors->push_back(At(row) + what + " has a character without Shift-JIS form");
  else if (*cells > static_cast<size_t>(kMaxTextCells))
    errors->push_back(At(row) + what + " is " + std::to_string(*cells) + " cells wide, more than " +
                      std::to_string(kMaxTextCells));
  if (text.find(U'"') != std::u32string::npos)
    errors->push_back(At(row) + what + " holds a double quote");
}

// The rules of one row. A grade's own set asks only kanji of that grade; a teacher's list may
// also ask kanji of earlier grades.
void CheckRow(const QuestionRow& row, int grade, const GradeOfKanji& grade_of,
              bool earlier_grades_too, std::vector<std::string>* errors) {
  if (row.kanji.size() != 1 || !IsKanji(row.kanji[0])) {
    errors->push_back(At(row) + "kanji cell must hold one kanji");
    return;
  }
  const int kanji_grade = grade_of(row.kanji[0]);
  if (!earlier_grades_too && kanji_grade != grade)
    errors->push_back(At(row) + "not a kanji of grade " + std::to_string(grade));
  if (earlier_grades_too && (kanji_grade < 1 || kanji_grade > grade))
    errors->push_back(At(row) + "not a kanji of grade " + std::to_string(grade) +
                      " or an earlier grade");
  for (const auto& t : row.unknown_tags) errors->push_back(At(row) + "unknown note " + t);
  CheckText(row, "reading", row.reading, errors);
  std::string error;
  const auto readings = ParseReadings(row.reading, &error);
  if (!error.empty()) errors->push_back(At(row) + "reading: " + error);

  const SentenceAndMask sm = MakeSentenceAndMask(row.marked_sentence);
  if (!sm.error.empty()) {
    errors->push_back(At(row) + "sentence: " + sm.error);
    return;
  }
  CheckText(row, "sentence", sm.sentence, errors);
  const size_t examples = SplitAt(sm.sentence, U'・').size();
  if (examples < 2 || examples > 3)
    errors->push_back(At(row) + "sentence should hold two or three examples");
  if (sm.sentence.find(row.kanji[0]) != std::u32string::npos)
    errors->push_back(At(row) + "sentence contains the asked kanji");
  if (sm.sentence.find(U',') != std::u32string::npos)
    errors->push_back(At(row) + "use the full-width comma in sentences");
  CheckLaterKanji(row, sm.sentence, grade, grade_of, errors);
  if (!readings.empty()) CheckCoverage(row, readings, sm.marked, errors);
}

// Levels run 1, 2, ... with ten rows each; a grade's set has 5 to 20 of them, a teacher's list
// 1 to 20.
void CheckLevels(const QuestionSource& source, int min_levels, std::vector<std::string>* errors) {
  std::vector<std::vector<QuestionRow>> levels;
  std::string error;
  if (!GroupByLevel(source.rows, &levels, &error)) {
    errors->push_back(error);
    return;
  }
  if (levels.size() < static_cast<size_t>(min_levels) ||
      levels.size() > static_cast<size_t>(kMaxLevels))
    errors->push_back("the set has " + std::to_string(levels.size()) + " levels, not " +
                      std::to_string(min_levels) + " to 20");
  for (size_t l = 0; l < levels.size(); ++l) {
    if (levels[l].size() != static_cast<size_t>(kKanjiPerLevel))
      errors->push_back("level " + std::to_string(l + 1) + " has " +
                        std::to_string(levels[l].size()) + " rows, not 10 (it starts on line " +
                        std::to_string(levels[l].front().line) + ")");
    for (const auto& row : levels[l])
      if (row.review && l + 1 != levels.size() && min_levels == kMinLevels)
        errors->push_back(At(row) + "review rows belong to the last level only");
  }
}

// A kanji twice in one level would put two equal pictures in the fleet.
void CheckLevelsHoldDifferentKanji(const QuestionSource& source, std::vector<std::string>* errors) {
  std::set<char32_t> in_level;
  int current_level = 0;
  for (const auto& row : source.rows) {
    if (row.kanji.size() != 1) continue;
    if (row.level != current_level) {
      current_level = row.level;
      in_level.clear();
    }
    if (!in_level.insert(row.kanji[0]).second)
      errors->push_back(At(row) + "kanji twice in one level");
  }
}

void CheckMembership(const QuestionSource& source, int grade, const KanjiDictionary& dictionary,
                     std::vector<std::string>* errors) {
  CheckLevelsHoldDifferentKanji(source, errors);
  std::set<char32_t> asked;
  for (const auto& row : source.rows) {
    if (row.kanji.size() != 1) continue;
    const char32_t k = row.kanji[0];
    if (row.review) {
      if (!asked.count(k)) errors->push_back(At(row) + "review of a kanji not asked before");
    } else if (!asked.insert(k).second) {
      errors->push_back(At(row) + "kanji asked twice (mark repeats as review)");
    }
  }
  std::set<char32_t> dropped;
  for (const auto& d : source.dropped) {
    // The reason may name other kanji; only those of the grade count.
    if (d.size() != 1 || dictionary.GradeOf(d[0]) != grade) continue;
    dropped.insert(d[0]);
    if (asked.count(d[0])) errors->push_back("dropped kanji " + EncodeUtf8(d) + " is asked");
  }
  for (char32_t k : dictionary.KanjiOfGrade(grade))
    if (!asked.count(k) && !dropped.count(k))
      errors->push_back("kanji " + EncodeUtf8(k) + " of grade " + std::to_string(grade) +
                        " is missing");
}

}  // namespace

std::vector<ShownReading> ParseReadings(const std::u32string& reading, std::string* error) {
  std::vector<ShownReading> out;
  for (const auto& item : SplitAt(reading, U'・')) {
    ShownReading r;
    r.text = item;
    const size_t open = item.find(U'(');
    r.stem = item.substr(0, open);
    if (open != std::u32string::npos) {
      const std::u32string okuri = item.substr(open + 1);
      if (okuri.size() < 2 || okuri.back() != U')' ||
          !AllOf(okuri.substr(0, okuri.size() - 1), IsHiragana)) {
        *error = "bad okurigana in " + EncodeUtf8(item);
        return {};
      }
    }
    if (AllOf(r.stem, IsKatakana) && open == std::u32string::npos) {
      r.on = true;
    } else if (!AllOf(r.stem, IsHiragana)) {
      *error = "reading " + EncodeUtf8(item) + " is neither hiragana nor katakana";
      return {};
    }
    out.push_back(std::move(r));
  }
  return out;
}

bool SpellsReading(const std::u32string& marked, const ShownReading& reading) {
  const auto variants = SoundVariants(reading.stem);
  return std::find(variants.begin(), variants.end(), marked) != variants.end();
}

std::vector<std::string> CheckReadingRules(const QuestionSource& source,
                                           const SchoolReadings& table) {
  std::vector<std::string> errors;
  for (const auto& row : source.rows) CheckRowReadings(row, table, &errors);
  return errors;
}

std::vector<std::string> CheckQuestionSource(const QuestionSource& source, int grade,
                                             const KanjiDictionary& dictionary,
                                             const SchoolReadings& table) {
  std::vector<std::string> errors = source.errors;
  CheckLevels(source, kMinLevels, &errors);
  CheckMembership(source, grade, dictionary, &errors);
  const GradeOfKanji grade_of = [&](char32_t k) { return dictionary.GradeOf(k); };
  for (const auto& row : source.rows) {
    CheckRow(row, grade, grade_of, /*earlier_grades_too=*/false, &errors);
    CheckRowReadings(row, table, &errors);
  }
  return errors;
}

std::vector<std::string> CheckTeacherList(const QuestionSource& source, int grade,
                                          const SchoolReadings& table) {
  std::vector<std::string> errors = source.errors;
  if (source.rows.empty() && errors.empty()) errors.push_back("the list holds no kanji");
  CheckLevels(source, 1, &errors);
  CheckLevelsHoldDifferentKanji(source, &errors);
  const GradeOfKanji grade_of = [&](char32_t k) { return table.GradeOf(k); };
  for (const auto& row : source.rows) {
    CheckRow(row, grade, grade_of, /*earlier_grades_too=*/true, &errors);
    CheckRowReadings(row, table, &errors);
  }
  return errors;
}

}  // namespace zbx
