/*
 * Turns the bytes of a list into the two files of a grade's question set. The text is made UTF-8,
 * parsed and checked, its rows are grouped by level, and PlanLevels repeats those levels until
 * there are enough to play. One pass over the plan then fills the question entries and the kanji
 * for the sheet together, so both files keep the same order.
 */
#include "tools/setup/teacher_list.h"

#include "shell/text/shift_jis.h"
#include "shell/text/utf8.h"
#include "tools/common/bmp8_file.h"
#include "tools/questions/kanji_sheet.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_file.h"
#include "tools/questions/question_source.h"

namespace zbx {
namespace {

constexpr int kLevelsToPlay = 5;

bool IsUtf8(const std::string& text) {
  return DecodeUtf8(text).find(U'\uFFFD') == std::u32string::npos;
}

}  // namespace

std::string ListTextAsUtf8(const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
  // UTF-8 is tried before Shift-JIS because many UTF-8 byte sequences also read as Shift-JIS,
  // giving wrong characters without an error.
  if (IsUtf8(bytes)) return bytes;
  if (auto converted = ShiftJisToUtf8(bytes)) return *converted;
  return bytes;  // the checks name the lines that do not read
}

std::vector<LevelPlan> PlanLevels(int levels) {
  std::vector<LevelPlan> plan;
  const int count = std::max(levels, kLevelsToPlay);
  // With 2 levels count is 5, so l = 3 gives level 1 with shift 1, and l = 4 gives level 0 with
  // shift 2. With 0 levels the loop ends before it can divide by zero.
  for (int l = 0; l < count && levels > 0; ++l) plan.push_back({l % levels, l / levels});
  return plan;
}

bool BuildTeacherList(int grade, const std::string& list_bytes, const std::string& label,
                      const SchoolReadings& table, const std::string& standard_sheet,
                      GlyphRenderer& font, TeacherListSet* set, std::vector<std::string>* faults) {
  faults->clear();
  const QuestionSource source = ParseQuestionSource(ListTextAsUtf8(list_bytes));
  for (const std::string& f : CheckTeacherList(source, grade, table))
    faults->push_back(label + ": " + f);
  if (!faults->empty()) return false;

  std::vector<std::vector<QuestionRow>> levels;
  std::string error;
  if (!GroupByLevel(source.rows, &levels, &error)) {
    faults->push_back(label + ": " + error);
    return false;
  }
  std::vector<QuestionEntry> entries;
  std::vector<std::vector<char32_t>> sheet_levels;
  for (const LevelPlan& p : PlanLevels(static_cast<int>(levels.size()))) {
    const auto& rows = levels[p.list_level];
    sheet_levels.emplace_back();
    for (size_t i = 0; i < rows.size(); ++i) {
      // With ten rows and shift 1, place 0 takes row 1 and place 9 takes row 0; no row is lost or
      // doubled.
      const QuestionRow& row = rows[(i + p.shift) % rows.size()];
      entries.push_back(MakeEntry(row));
      sheet_levels.back().push_back(row.kanji[0]);
    }
  }
  Indexed8Image standard;
  if (!DecodeBmp8(std::vector<uint8_t>(standard_sheet.begin(), standard_sheet.end()), &standard)) {
    faults->push_back("the standard kanji sheet of grade " + std::to_string(grade) +
                      " cannot be read; set up the grade first");
    return false;
  }
  Indexed8Image sheet;
  // The sheet is built only once the question file is encoded, so set->dat may be filled although
  // the call fails; the set counts only when the result is true.
  if (!EncodeQuestionFile(entries, &set->dat, &error) ||
      !BuildKanjiSheet(grade, sheet_levels, standard.palette, standard, font, &sheet, &error)) {
    faults->push_back(label + ": " + error);
    return false;
  }
  const std::vector<uint8_t> pic = EncodeBmp8(sheet);
  set->pic.assign(pic.begin(), pic.end());
  set->list_levels = static_cast<int>(levels.size());
  set->level_num = static_cast<int>(sheet_levels.size()) - 1;
  return true;
}

}  // namespace zbx
