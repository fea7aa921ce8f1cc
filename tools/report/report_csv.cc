#include "tools/report/report_csv.h"

#include <vector>

namespace zbx {
namespace {

std::string Row(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + CsvField(fields[i]);
  return line + "\r\n";
}

const char* StateName(CellState state) {
  switch (state) {
    case CellState::kFirstTry:
      return "1回目で正解";
    case CellState::kMissed:
      return "まちがえた";
    case CellState::kNotAsked:
      break;
  }
  return "まだ出ていない";
}

std::string ShotInstead(const KanjiResult& r) {
  std::string out;
  for (const auto& [kanji, count] : r.shot_instead)
    out += (out.empty() ? "" : " ") + kanji + "×" + std::to_string(count);
  return out;
}

}  // namespace

std::string CsvField(const std::string& text) {
  std::string value = text;
  if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' || value[0] == '@'))
    value = "'" + value;
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string ReportCsv(const ClassReport& report) {
  std::string out = "\xEF\xBB\xBF";
  out += Row({"学年", "なまえ", "レベル", "漢字", "結果", "出題", "1回目で正解", "まちがい",
              "とりちがえた漢字"});
  const KanjiResult none;
  for (const PupilReport& p : report.pupils) {
    for (const ReportKanji& k : report.kanji) {
      const KanjiResult* r = p.Find(k.kanji);
      if (!r) r = &none;
      out +=
          Row({std::to_string(report.grade), p.name, k.level < 0 ? "" : std::to_string(k.level + 1),
               k.kanji, StateName(StateOf(*r)), std::to_string(r->asked),
               std::to_string(r->first_try), std::to_string(r->misses), ShotInstead(*r)});
    }
  }
  return out;
}

}  // namespace zbx
