#pragma once

#include <map>
#include <string>
#include <vector>

namespace zbx {

// One reading of the table of readings by school stage: on in katakana, kun in hiragana with
// "-" before the okurigana ("ひと-つ"); stage '1'..'6' is taught in that elementary grade,
// 'M' in middle school, 'H' in high school.
struct StagedReading {
  std::u32string reading;
  char stage = 0;
  bool Elementary() const { return stage >= '1' && stage <= '6'; }
};

// The school table (data/questions/school-readings.tsv): which reading of a kanji is taught at
// which school stage, so a question set shows a pupil only what elementary school teaches.
class SchoolReadings {
 public:
  // Reads the tab-separated table "kanji reading kind stage" after its header line. Lines that
  // do not parse are counted in bad_lines and skipped.
  static SchoolReadings Parse(const std::string& utf8_text);
  static bool Load(const std::string& path, SchoolReadings* table);

  bool Knows(char32_t kanji) const { return entries_.count(kanji) != 0; }
  const std::vector<StagedReading>& ReadingsOf(char32_t kanji) const;
  // The table's entry for a reading as a Reading value writes it: "ね(る)" is "ね-る"; a table
  // reading given without okurigana ("こと") also stands for its forms with it ("こと(なる)").
  // Null when the table does not list it.
  const StagedReading* Find(char32_t kanji, const std::u32string& shown) const;
  int ElementaryCount(char32_t kanji) const;
  // The grade that teaches the kanji: the stage of its elementary readings (the table gives
  // them all the kanji's own grade); 0 for a kanji with none or one not in the table.
  int GradeOf(char32_t kanji) const;
  size_t size() const { return entries_.size(); }
  int bad_lines() const { return bad_lines_; }

 private:
  std::map<char32_t, std::vector<StagedReading>> entries_;
  int bad_lines_ = 0;
};

}  // namespace zbx
