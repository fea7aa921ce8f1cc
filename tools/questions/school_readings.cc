#include "tools/questions/school_readings.h"

#include <algorithm>
#include <sstream>

#include "tools/common/bmp8_file.h"
#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

bool ParseLine(const std::string& line, std::map<char32_t, std::vector<StagedReading>>* entries) {
  const std::vector<std::u32string> cells = SplitAt(DecodeUtf8(line), U'\t');
  if (cells.size() != 4 || cells[0].size() != 1 || !IsKanji(cells[0][0]) || cells[1].empty() ||
      cells[3].size() != 1)
    return false;
  const char32_t stage = cells[3][0];
  if (!((stage >= U'1' && stage <= U'6') || stage == U'M' || stage == U'H')) return false;
  (*entries)[cells[0][0]].push_back({cells[1], static_cast<char>(stage)});
  return true;
}

}  // namespace

SchoolReadings SchoolReadings::Parse(const std::string& utf8_text) {
  SchoolReadings table;
  std::stringstream ss(utf8_text);
  std::string line;
  bool header = true;
  while (std::getline(ss, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (header) {  // "kanji reading kind stage"
      header = false;
      continue;
    }
    if (!ParseLine(line, &table.entries_)) ++table.bad_lines_;
  }
  return table;
}

bool SchoolReadings::Load(const std::string& path, SchoolReadings* table) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) return false;
  *table = Parse(std::string(bytes.begin(), bytes.end()));
  return table->size() > 0;
}

const std::vector<StagedReading>& SchoolReadings::ReadingsOf(char32_t kanji) const {
  static const std::vector<StagedReading> kNone;
  const auto it = entries_.find(kanji);
  return it == entries_.end() ? kNone : it->second;
}

const StagedReading* SchoolReadings::Find(char32_t kanji, const std::u32string& shown) const {
  std::u32string wanted = shown;
  std::u32string stem = shown;
  const size_t open = shown.find(U'(');
  if (open != std::u32string::npos && shown.back() == U')') {
    wanted = shown.substr(0, open) + U"-" + shown.substr(open + 1, shown.size() - open - 2);
    stem = shown.substr(0, open);
  }
  const auto& readings = ReadingsOf(kanji);
  for (const auto* target : {&wanted, &stem}) {
    const auto it = std::find_if(readings.begin(), readings.end(),
                                 [&](const StagedReading& r) { return r.reading == *target; });
    if (it != readings.end()) return &*it;
  }
  return nullptr;
}

int SchoolReadings::ElementaryCount(char32_t kanji) const {
  const auto& readings = ReadingsOf(kanji);
  return static_cast<int>(std::count_if(readings.begin(), readings.end(),
                                        [](const StagedReading& r) { return r.Elementary(); }));
}

int SchoolReadings::GradeOf(char32_t kanji) const {
  int grade = 0;
  for (const StagedReading& r : ReadingsOf(kanji))
    if (r.Elementary() && (grade == 0 || r.stage - '0' < grade)) grade = r.stage - '0';
  return grade;
}

}  // namespace zbx
