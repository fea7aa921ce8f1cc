// The answer log as zbx-report reads it back from the settings database, where a restored
// backup or another program may have left anything: any players, kanji, levels, attempts and
// times must make a report, and no text from the log may reach the page unescaped.
//
// Input: lines of tab-separated fields "player, level, asked, shot, attempt, hit, time"; a
// line "pupil<TAB>name<TAB>levels" registers a pupil, "kanji<TAB>text<TAB>level<TAB>reading"
// adds a kanji of the standard set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/report/class_report.h"
#include "tools/report/report_csv.h"
#include "tools/report/report_html.h"

namespace {

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == sep) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

int64_t Number(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Field(const std::vector<std::string>& f, size_t i) {
  return i < f.size() ? f[i] : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::vector<zbx::Pupil> pupils;
  std::vector<zbx::ReportKanji> standard;
  std::vector<zbx::AnswerRecord> shots;
  for (const std::string& line :
       Split(std::string(reinterpret_cast<const char*>(data), size), '\n')) {
    const std::vector<std::string> f = Split(line, '\t');
    if (f[0] == "pupil") {
      pupils.push_back({Field(f, 1), static_cast<int>(Number(Field(f, 2)))});
    } else if (f[0] == "kanji") {
      standard.push_back({Field(f, 1), Field(f, 3), Field(f, 4), Field(f, 5),
                          static_cast<int>(Number(Field(f, 2)))});
    } else {
      shots.push_back({2, f[0], static_cast<int>(Number(Field(f, 1))), Field(f, 2), Field(f, 3),
                       static_cast<int>(Number(Field(f, 4))), Field(f, 5) == "hit",
                       Number(Field(f, 6))});
    }
  }
  const zbx::ClassReport report = zbx::BuildClassReport(2, pupils, standard, standard, shots);
  const std::string html = zbx::ReportHtml(report, 1765900000);
  zbx::ReportCsv(report);
  // The page's own markup never holds a script; one could only come from the log.
  if (html.find("<script") != std::string::npos) __builtin_trap();
  return 0;
}
