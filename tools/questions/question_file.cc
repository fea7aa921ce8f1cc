#include "tools/questions/question_file.h"

#include "shell/text/shift_jis.h"

namespace zbx {

namespace {

bool AppendItem(const std::string& value, std::string* line, std::string* error) {
  if (value.find('"') != std::string::npos) {
    *error = "a double quote cannot be stored in an item: " + value;
    return false;
  }
  const auto encoded = Utf8ToShiftJis(std::string(1, kItemLead) + value);
  if (!encoded) {
    *error = "no Shift-JIS form for: " + value;
    return false;
  }
  std::string sjis = *encoded;
  const bool quote =
      sjis.find(',') != std::string::npos || sjis.back() == ' ' || sjis.back() == '\t';
  if (quote) sjis = "\"" + sjis + "\"";
  if (!line->empty()) line->push_back(',');
  *line += sjis;
  return true;
}

}  // namespace

bool EncodeQuestionFile(const std::vector<QuestionEntry>& entries, std::string* bytes,
                        std::string* error) {
  bytes->clear();
  for (const auto& e : entries) {
    std::string line;
    for (const std::string* item : {&e.kanji, &e.reading, &e.sentence, &e.mask})
      if (!AppendItem(*item, &line, error)) return false;
    *bytes += line + "\r\n";
  }
  return true;
}

}  // namespace zbx
