#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/settings/answer_log.h"

namespace zbx {

// A kanji as the report shows it: its text from a question set, and where it stands.
struct ReportKanji {
  std::string kanji;
  std::string reading;
  std::string sentence;  // usage line, the kanji written in kana
  std::string mask;      // the kana standing for the kanji at their places, U+3000 elsewhere
  int level = -1;        // level index in the grade's standard set; -1: asked from another list
};

// How one pupil did on one kanji over every game kept in the log.
struct KanjiResult {
  int asked = 0;                            // times the kanji was asked (first shots at it)
  int first_try = 0;                        // times its first shot hit
  int misses = 0;                           // shots that missed while it was asked
  std::map<std::string, int> shot_instead;  // kanji shot instead of it, with how often
};

// The class grid's cell.
enum class CellState { kNotAsked, kFirstTry, kMissed };
CellState StateOf(const KanjiResult& result);

// Asked one kanji, the pupil shot another.
struct ConfusedPair {
  std::string asked;
  std::string shot;
  int count = 0;
};

struct PupilReport {
  std::string name;
  int levels_cleared = 0;
  std::map<std::string, KanjiResult> by_kanji;
  int shots = 0, misses = 0, asked = 0, first_try = 0;
  // Kanji with misses, most missed first (ties in the grid's order).
  std::vector<std::string> most_missed;
  // Most frequent first (ties in the grid's order of the asked kanji).
  std::vector<ConfusedPair> confused;

  const KanjiResult* Find(const std::string& kanji) const;
};

struct ClassReport {
  int grade = 0;
  // The grid's columns: the standard set's kanji in level order, then kanji the log holds
  // from other lists (a teacher's own) in the order they were first asked.
  std::vector<ReportKanji> kanji;
  std::vector<PupilReport> pupils;
  int64_t first_time = 0, last_time = 0;  // of the shots counted; 0 when there are none

  const ReportKanji* Find(const std::string& kanji) const;
};

struct Pupil {
  std::string name;
  int levels_cleared = 0;
};

// Builds the report of a grade. `standard` is the grade's standard set in level order (a kanji
// that repeats as review stays in its first place); `installed` is the set now installed, whose
// texts take precedence (it is what the pupils saw); shots of players not in `pupils` are left
// out.
ClassReport BuildClassReport(int grade, const std::vector<Pupil>& pupils,
                             const std::vector<ReportKanji>& standard,
                             const std::vector<ReportKanji>& installed,
                             const std::vector<AnswerRecord>& shots);

}  // namespace zbx
