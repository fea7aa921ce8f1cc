#pragma once

#include <map>
#include <string>
#include <vector>

namespace zbx {

// What the kanji dictionary tells about one kanji: its school grade and its readings.
// Only the grade (G) field and the readings are taken; frequency and SKIP fields are ignored.
struct KanjiInfo {
  int grade = 0;                    // 1..6 for the grades of elementary school, else 0
  std::vector<std::u32string> on;   // katakana
  std::vector<std::u32string> kun;  // hiragana, "." before the okurigana, "-" for affix forms
};

class KanjiDictionary {
 public:
  // Reads the dictionary text (UTF-8). Lines that do not parse are skipped.
  static KanjiDictionary Parse(const std::string& utf8_text);
  // Reads an EUC-JP file such as /usr/share/edict/kanjidic. False when it cannot be read.
  static bool Load(const std::string& path, KanjiDictionary* dictionary);

  const KanjiInfo* Find(char32_t kanji) const;
  int GradeOf(char32_t kanji) const;  // 0 when unknown or outside the six grades
  std::vector<char32_t> KanjiOfGrade(int grade) const;

 private:
  std::map<char32_t, KanjiInfo> entries_;
};

// Reads a whole file and converts it from EUC-JP to UTF-8.
bool ReadEucJpFile(const std::string& path, std::string* utf8);

}  // namespace zbx
