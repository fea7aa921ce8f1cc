#pragma once

#include <cstdint>
#include <string>

#include "tools/report/class_report.h"

namespace zbx {

// The report as one self-contained HTML page (no outside files), in Japanese: the class grid,
// then per pupil (each on new pages when printed) the most missed kanji, the confused pairs and
// a review sheet with practice boxes. Prints on A4. `made_at` (seconds since 1970) is the date
// printed on it.
std::string ReportHtml(const ClassReport& report, int64_t made_at);

// The usage line as HTML: the kana that stand for the kanji (where `mask` has a character that
// is not U+3000, counted in Shift-JIS cells) inside <b class="kana">, the rest escaped.
std::string MarkedSentenceHtml(const std::string& sentence, const std::string& mask);

// Text escaped for HTML element content and attribute values.
std::string HtmlEscape(const std::string& text);

}  // namespace zbx
