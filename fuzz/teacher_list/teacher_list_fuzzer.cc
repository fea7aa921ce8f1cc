// A teacher's own list as zbx-setup reads it: any bytes (UTF-8, Shift-JIS or neither) must go
// through the checks without a crash; a list that passes must make a question file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/questions/question_check.h"
#include "tools/questions/question_file.h"
#include "tools/questions/question_source.h"
#include "tools/setup/teacher_list.h"

namespace {

// The readings of the kanji of the seed lists (grade 2) and two of grade 1.
const zbx::SchoolReadings& Table() {
  static const zbx::SchoolReadings table = zbx::SchoolReadings::Parse(
      "kanji\treading\tkind\tstage\n"
      "犬\tケン\ton\t1\n犬\tいぬ\tkun\t1\n耳\tみみ\tkun\t1\n耳\tジ\ton\tM\n家\tカ\ton\t2\n"
      "家\tケ\ton\t2\n家\tいえ\tkun\t2\n家\tや\tkun\t2\n兄\tキョウ\ton\t2\n"
      "兄\tあに\tkun\t2\n兄\tケイ\ton\tM\n姉\tあね\tkun\t2\n姉\tシ\ton\tM\n自\tジ\ton\t2\n"
      "自\tシ\ton\t2\n自\tみずか-ら\tkun\t2\n親\tシン\ton\t2\n親\tおや\tkun\t2\n"
      "親\tした-しい\tkun\t2\n親\tした-しむ\tkun\t2\n弟\tダイ\ton\t2\n弟\tおとうと\tkun\t2\n"
      "弟\tテイ\ton\tM\n弟\tデ\ton\tM\n父\tフ\ton\t2\n父\tちち\tkun\t2\n母\tボ\ton\t2\n"
      "母\tはは\tkun\t2\n妹\tいもうと\tkun\t2\n妹\tマイ\ton\tM\n友\tユウ\ton\t2\n"
      "友\tとも\tkun\t2\n");
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int grade = 1 + data[0] % 6;
  const std::string text =
      zbx::ListTextAsUtf8(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const zbx::QuestionSource source = zbx::ParseQuestionSource(text);
  const auto faults = zbx::CheckTeacherList(source, grade, Table());
  if (!faults.empty()) return 0;
  std::vector<std::vector<zbx::QuestionRow>> levels;
  std::string error;
  if (!zbx::GroupByLevel(source.rows, &levels, &error)) __builtin_trap();
  std::vector<zbx::QuestionEntry> entries;
  for (const zbx::LevelPlan& p : zbx::PlanLevels(static_cast<int>(levels.size())))
    for (const zbx::QuestionRow& row : levels[p.list_level]) entries.push_back(zbx::MakeEntry(row));
  std::string dat;
  if (!zbx::EncodeQuestionFile(entries, &dat, &error)) __builtin_trap();
  return 0;
}
