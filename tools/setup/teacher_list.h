#pragma once

#include <string>
#include <vector>

#include "tools/common/glyph_renderer.h"
#include "tools/questions/school_readings.h"

namespace zbx {

// A teacher's own list of kanji (the question-source format) made into a grade's question set.
struct TeacherListSet {
  std::string dat;      // K<n>Q.DAT
  std::string pic;      // K<n>PIC.DAT
  int list_levels = 0;  // levels the list holds
  int level_num = 0;    // highest level index of the set (at least 4)
};

// The text of a list as a teacher's editor may have saved it: UTF-8 with or without a
// byte-order mark, or Shift-JIS (what spreadsheet programs write in Japan), made UTF-8.
std::string ListTextAsUtf8(const std::string& bytes);

// The levels of the set made from a list of `levels` levels: the game needs five at least, so a
// shorter list comes round again, each round with its kanji moved one place further along so
// the fleet looks different. Each entry is the index of the list's level and the shift.
struct LevelPlan {
  int list_level = 0;
  int shift = 0;
};
std::vector<LevelPlan> PlanLevels(int levels);

// Checks the list (every fault as "LABEL: line N (KANJI): ..." in *faults, nothing built) and
// builds the set: the question file, and the kanji sheet in the palette and with the effect
// tiles of `standard_sheet` (the grade's standard K<n>PIC.DAT). False when a fault was found.
bool BuildTeacherList(int grade, const std::string& list_bytes, const std::string& label,
                      const SchoolReadings& table, const std::string& standard_sheet,
                      GlyphRenderer& font, TeacherListSet* set, std::vector<std::string>* faults);

}  // namespace zbx
