#pragma once

#include <string>
#include <vector>

#include "tools/common/bmp8_file.h"
#include "tools/common/glyph_renderer.h"
#include "tools/questions/question_source.h"
#include "tools/questions/school_readings.h"

namespace zbx {

// The review page of a grade in Markdown: per level a table of kanji, reading with each
// reading's school stage, the table's readings not shown, usage line (asked kana in bold) and
// mask.
std::string MakeReviewMarkdown(int grade, const std::vector<std::vector<QuestionRow>>& levels,
                               const SchoolReadings& table, const std::string& png_name);

// The review picture: per level, each kanji's picture from the sheet on the dark field, its
// reading, and its usage line in blue with the mask drawn over it in red as the game does.
bool WriteReviewPng(int grade, const std::vector<std::vector<QuestionRow>>& levels,
                    const Indexed8Image& sheet, GlyphRenderer& font, const std::string& path,
                    std::string* error);

}  // namespace zbx
