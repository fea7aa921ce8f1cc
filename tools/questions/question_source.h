#pragma once

#include <string>
#include <vector>

namespace zbx {

// One row of a grade<n>.tsv file (see data/questions/FORMAT.md).
struct QuestionRow {
  int line = 0;   // 1-based line in the file, for messages
  int level = 0;  // 1..20 as the pupil sees it
  std::u32string kanji;
  std::u32string reading;
  std::u32string marked_sentence;  // with [ ] around the asked kanji's kana
  bool review = false;
  std::vector<std::u32string> uncovered;  // readings recorded as having no example
  std::vector<std::string> unknown_tags;
};

struct QuestionSource {
  std::vector<QuestionRow> rows;
  // Kanji named on "# dropped: <kanji>... <reason>" lines: kanji the grade leaves out.
  std::vector<std::u32string> dropped;
  std::vector<std::string> errors;  // "line N: ..." for rows that could not be read
};

QuestionSource ParseQuestionSource(const std::string& text);

// The usage line without marks and its mask: the marked kana at their cells, U+3000 for every
// two other cells, ending with the last marked kana.
struct SentenceAndMask {
  std::u32string sentence;
  std::u32string mask;
  std::vector<std::u32string> marked;  // the kana inside each [ ] pair, in order
  std::string error;                   // empty when the marks are well formed
};

SentenceAndMask MakeSentenceAndMask(const std::u32string& marked_sentence);

// The K<n>Q.DAT entry of a row, UTF-8.
struct QuestionEntry {
  std::string kanji;
  std::string reading;
  std::string sentence;
  std::string mask;
};

QuestionEntry MakeEntry(const QuestionRow& row);

// Rows grouped by level (index 0 = level 1); fails unless the levels run 1, 2, ... in order.
bool GroupByLevel(const std::vector<QuestionRow>& rows,
                  std::vector<std::vector<QuestionRow>>* levels, std::string* error);

}  // namespace zbx
