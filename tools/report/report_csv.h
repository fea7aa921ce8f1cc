#pragma once

#include <string>

#include "tools/report/class_report.h"

namespace zbx {

// The class grid for a spreadsheet: UTF-8 with a byte-order mark (so spreadsheet programs take
// it for UTF-8), CR LF lines, one row per pupil and kanji of the grid.
std::string ReportCsv(const ClassReport& report);

// One CSV field: quoted when it holds a comma, a quote or a line end; a leading =, +, - or @
// is kept as text so a spreadsheet never takes a name for a formula.
std::string CsvField(const std::string& text);

}  // namespace zbx
