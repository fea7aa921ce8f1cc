#include "tools/report/report_html.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <string_view>
#include <vector>

#include "shell/text/shift_jis.h"
#include "shell/text/utf8.h"

namespace zbx {
namespace {

// Text in the IPA Gothic family, kanji to write in IPA Mincho (nearest the textbook's shapes).
// Colours of the grid carry a sign too, so a black-and-white print still reads.
constexpr std::string_view kStyle = R"css(
@page { size: A4 portrait; margin: 12mm 12mm 14mm 12mm; }
* { box-sizing: border-box; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "IPAPGothic", "IPAGothic", "IPAゴシック", "IPAexGothic", sans-serif;
  font-size: 10pt; color: #000; background: #fff; margin: 0 auto; max-width: 186mm;
  line-height: 1.45; }
.mincho, .grid th.k, .big, .pair .k, .kanji-list .k {
  font-family: "IPAMincho", "IPA明朝", "IPAexMincho", "IPAPMincho", serif; }
h1 { font-size: 17pt; margin: 0 0 1mm 0; border-bottom: 0.6mm solid #000; }
h2 { font-size: 13pt; margin: 5mm 0 2mm 0; border-left: 2mm solid #000; padding-left: 2mm; }
h3 { font-size: 11pt; margin: 3mm 0 1.5mm 0; }
p.meta { margin: 0 0 3mm 0; font-size: 9.5pt; }
table { border-collapse: collapse; }
.summary td, .summary th { border: 0.25mm solid #444; padding: 0.6mm 2mm; text-align: right; }
.summary th { background: #eee; text-align: center; font-weight: normal; }
.summary td.name { text-align: left; }
.legend { margin: 1mm 0 3mm 0; font-size: 9.5pt; }
.legend span { display: inline-block; border: 0.25mm solid #444; min-width: 8mm;
  text-align: center; margin: 0 1mm 0 3mm; }
.levels { display: grid; grid-template-columns: 1fr 1fr; gap: 3mm 4mm; }
.level { break-inside: avoid; }
.level h3 { margin: 0 0 0.8mm 0; font-size: 9.5pt; }
.grid td, .grid th { border: 0.25mm solid #444; height: 6.2mm; padding: 0; text-align: center;
  font-size: 8.5pt; }
.grid th.k { width: 6.9mm; font-size: 12pt; font-weight: normal; background: #f4f4f4; }
.grid th.name { text-align: left; font-weight: normal; padding: 0 1mm; width: 17mm;
  white-space: nowrap; overflow: hidden; }
td.first { background: #cfeccf; }
td.miss { background: #f6b9b9; font-weight: bold; }
td.none { color: #777; }
.pupil { break-before: page; }
.pupil h2 { font-size: 15pt; border-left-width: 3mm; }
.pupil .stats { margin: 0 0 2mm 0; }
.kanji-list, .pairs { display: flex; flex-wrap: wrap; gap: 1.5mm 3mm; margin: 0; padding: 0;
  list-style: none; }
.kanji-list li, .pairs li { border: 0.25mm solid #444; padding: 0.5mm 2mm; }
.kanji-list .k, .pair .k { font-size: 15pt; }
.none-yet { color: #444; }
.sheet { margin-top: 2mm; }
.row { display: flex; align-items: stretch; gap: 3mm; border-top: 0.3mm solid #000;
  padding: 2mm 0; break-inside: avoid; }
.big { width: 25mm; height: 25mm; border: 0.5mm solid #000; font-size: 54pt; line-height: 1;
  display: flex; align-items: center; justify-content: center; flex: none; }
.about { flex: 1; display: flex; flex-direction: column; gap: 1.5mm; }
.reading { font-size: 12pt; }
.usage { font-size: 11pt; }
.usage b.kana { font-weight: bold; text-decoration: underline; text-underline-offset: 0.8mm; }
.boxes { display: flex; gap: 1.5mm; }
.box { width: 15mm; height: 15mm; border: 0.35mm solid #000; position: relative; flex: none; }
.box.trace { font-family: "IPAMincho", "IPA明朝", "IPAexMincho", serif; font-size: 32pt;
  line-height: 1; display: flex; align-items: center; justify-content: center; color: #c4c4c4; }
.box::before, .box::after { content: ""; position: absolute; border: 0 dashed #999; }
.box::before { left: 50%; top: 0; bottom: 0; border-left-width: 0.25mm; }
.box::after { top: 50%; left: 0; right: 0; border-top-width: 0.25mm; }
footer { margin-top: 6mm; font-size: 8pt; color: #444; }
@media screen { body { padding: 8mm 0; } .pupil { border-top: 1mm double #888;
  margin-top: 10mm; padding-top: 4mm; } }
)css";

constexpr int kBoxesPerRow = 9;
constexpr size_t kMostMissedShown = 5;
constexpr size_t kPairsShown = 8;

const char* const kGradeNames[] = {"", "1年生", "2年生", "3年生", "4年生", "5年生", "6年生"};

std::string GradeName(int grade) {
  return grade >= 1 && grade <= 6 ? kGradeNames[grade] : std::to_string(grade) + "年生";
}

std::string Date(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" +
         std::to_string(tm.tm_mday) + "日";
}

std::string Percent(int part, int whole) {
  if (whole == 0) return "－";
  return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

// The grid's cell of one pupil and kanji: a sign as well as a colour.
std::string GridCell(const KanjiResult* r) {
  const CellState state = r ? StateOf(*r) : CellState::kNotAsked;
  switch (state) {
    case CellState::kFirstTry:
      return "<td class=\"first\">○</td>";
    case CellState::kMissed:
      return "<td class=\"miss\">×" + (r->misses > 1 ? std::to_string(r->misses) : "") + "</td>";
    case CellState::kNotAsked:
      break;
  }
  return "<td class=\"none\">・</td>";
}

std::string LevelTitle(int level) {
  return level < 0 ? "ほかのリストの漢字" : "レベル " + std::to_string(level + 1);
}

// The kanji of the grid split into tables of at most ten: one per level of the standard set.
std::vector<std::vector<const ReportKanji*>> GridTables(const ClassReport& report) {
  std::vector<std::vector<const ReportKanji*>> tables;
  int level = -2;
  for (const ReportKanji& k : report.kanji) {
    if (tables.empty() || k.level != level || tables.back().size() == 10) tables.emplace_back();
    level = k.level;
    tables.back().push_back(&k);
  }
  return tables;
}

void AppendSummary(const ClassReport& report, std::string* out) {
  *out +=
      "<table class=\"summary\"><tr><th>なまえ</th><th>クリアした<br>レベル</th>"
      "<th>出題された<br>漢字</th><th>1回目で<br>正解</th><th>まちがい</th>"
      "<th>1回目の<br>正答率</th></tr>\n";
  for (const PupilReport& p : report.pupils) {
    *out += "<tr><td class=\"name\">" + HtmlEscape(p.name) + "</td><td>" +
            std::to_string(p.levels_cleared) + "</td><td>" + std::to_string(p.asked) + "</td><td>" +
            std::to_string(p.first_try) + "</td><td>" + std::to_string(p.misses) + "</td><td>" +
            Percent(p.first_try, p.asked) + "</td></tr>\n";
  }
  *out += "</table>\n";
  std::string idle;
  for (const PupilReport& p : report.pupils)
    if (p.shots == 0) idle += (idle.empty() ? "" : "、") + HtmlEscape(p.name);
  if (!idle.empty()) *out += "<p class=\"meta\">まだ記録がない児童：" + idle + "</p>\n";
}

bool AnyoneAsked(const ClassReport& report, const std::vector<const ReportKanji*>& table) {
  for (const PupilReport& p : report.pupils)
    for (const ReportKanji* k : table)
      if (p.Find(k->kanji)) return true;
  return false;
}

// "レベル 9～16, 18": the levels no pupil has played yet, which get no table (less to print).
std::string LevelRanges(const std::vector<int>& levels) {
  std::string out;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    out += (out.empty() ? "" : "、") + std::to_string(levels[i] + 1);
    if (j > i) out += "～" + std::to_string(levels[j] + 1);
    i = j + 1;
  }
  return out;
}

void AppendGridTable(const ClassReport& report, const std::vector<const ReportKanji*>& table,
                     std::string* out) {
  *out += "<div class=\"level\"><h3>" + LevelTitle(table.front()->level) +
          "</h3><table class=\"grid\"><tr><th class=\"name\"></th>";
  for (const ReportKanji* k : table) *out += "<th class=\"k\">" + HtmlEscape(k->kanji) + "</th>";
  *out += "</tr>\n";
  for (const PupilReport& p : report.pupils) {
    *out += "<tr><th class=\"name\">" + HtmlEscape(p.name) + "</th>";
    for (const ReportKanji* k : table) *out += GridCell(p.Find(k->kanji));
    *out += "</tr>\n";
  }
  *out += "</table></div>\n";
}

void AppendGrid(const ClassReport& report, std::string* out) {
  *out +=
      "<p class=\"legend\">"
      "<span style=\"background:#cfeccf\">○</span>1回目で正解"
      "<span style=\"background:#f6b9b9\"><b>×2</b></span>まちがえた（数字は回数）"
      "<span style=\"color:#777\">・</span>まだ出ていない</p>\n"
      "<div class=\"levels\">\n";
  std::vector<int> not_played;
  for (const auto& table : GridTables(report)) {
    if (AnyoneAsked(report, table))
      AppendGridTable(report, table, out);
    else if (table.front()->level >= 0 &&
             (not_played.empty() || not_played.back() != table.front()->level))
      not_played.push_back(table.front()->level);
  }
  *out += "</div>\n";
  if (!not_played.empty())
    *out += "<p class=\"meta\">まだだれも出題されていないレベル：" + LevelRanges(not_played) +
            "（表は省いています）</p>\n";
}

// Kanji that several pupils missed: where the class as a whole needs practice.
void AppendClassMisses(const ClassReport& report, std::string* out) {
  struct Miss {
    const ReportKanji* kanji;
    int pupils = 0, misses = 0;
  };
  std::vector<Miss> misses;
  for (const ReportKanji& k : report.kanji) {
    Miss m{&k};
    for (const PupilReport& p : report.pupils) {
      const KanjiResult* r = p.Find(k.kanji);
      if (r && r->misses > 0) {
        ++m.pupils;
        m.misses += r->misses;
      }
    }
    if (m.pupils > 0) misses.push_back(m);
  }
  std::stable_sort(misses.begin(), misses.end(), [](const Miss& a, const Miss& b) {
    return a.pupils != b.pupils ? a.pupils > b.pupils : a.misses > b.misses;
  });
  if (misses.size() > 10) misses.resize(10);
  *out += "<h2>クラスでまちがいの多い漢字</h2>\n";
  if (misses.empty()) {
    *out += "<p class=\"none-yet\">まちがえた漢字はまだありません。</p>\n";
    return;
  }
  *out += "<ul class=\"kanji-list\">";
  for (const Miss& m : misses)
    *out += "<li><span class=\"k\">" + HtmlEscape(m.kanji->kanji) + "</span> " +
            std::to_string(m.pupils) + "人・" + std::to_string(m.misses) + "回</li>";
  *out += "</ul>\n";
}

void AppendMostMissed(const PupilReport& p, std::string* out) {
  *out += "<h3>よくまちがえる漢字</h3>\n";
  if (p.most_missed.empty()) {
    *out += "<p class=\"none-yet\">まちがえた漢字はありません。</p>\n";
    return;
  }
  *out += "<ul class=\"kanji-list\">";
  for (size_t i = 0; i < p.most_missed.size() && i < kMostMissedShown; ++i) {
    const std::string& k = p.most_missed[i];
    const KanjiResult& r = p.by_kanji.at(k);
    *out += "<li><span class=\"k\">" + HtmlEscape(k) + "</span> まちがい" +
            std::to_string(r.misses) + "回・出題" + std::to_string(r.asked) + "回</li>";
  }
  *out += "</ul>\n";
}

void AppendPairs(const PupilReport& p, std::string* out) {
  *out += "<h3>とりちがえた漢字</h3>\n";
  if (p.confused.empty()) {
    *out += "<p class=\"none-yet\">とりちがえはありません。</p>\n";
    return;
  }
  *out += "<ul class=\"pairs\">";
  for (size_t i = 0; i < p.confused.size() && i < kPairsShown; ++i) {
    const ConfusedPair& c = p.confused[i];
    *out += "<li class=\"pair\">「<span class=\"k\">" + HtmlEscape(c.asked) +
            "</span>」のところで「<span class=\"k\">" + HtmlEscape(c.shot) + "</span>」をうった　" +
            std::to_string(c.count) + "回</li>";
  }
  *out += "</ul>\n";
}

void AppendReviewRow(const ClassReport& report, const std::string& kanji, std::string* out) {
  const ReportKanji* k = report.Find(kanji);
  *out +=
      "<div class=\"row\"><div class=\"big\">" + HtmlEscape(kanji) + "</div><div class=\"about\">";
  if (k && !k->reading.empty())
    *out += "<div class=\"reading\">よみ：" + HtmlEscape(k->reading) + "</div>";
  if (k && !k->sentence.empty())
    *out +=
        "<div class=\"usage\">つかいかた：" + MarkedSentenceHtml(k->sentence, k->mask) + "</div>";
  // The first box holds the kanji in pale ink to trace over; the others are empty.
  *out += "<div class=\"boxes\"><div class=\"box trace\">" + HtmlEscape(kanji) + "</div>";
  for (int i = 1; i < kBoxesPerRow; ++i) *out += "<div class=\"box\"></div>";
  *out += "</div></div></div>\n";
}

void AppendPupil(const ClassReport& report, const PupilReport& p, std::string* out) {
  *out += "<section class=\"pupil\">\n<h2>" + HtmlEscape(p.name) + " さんの ふくしゅう</h2>\n";
  *out += "<p class=\"stats\">クリアしたレベル " + std::to_string(p.levels_cleared) +
          "　出題された漢字 " + std::to_string(p.asked) + "回　1回目で正解 " +
          std::to_string(p.first_try) + "回　まちがい " + std::to_string(p.misses) + "回</p>\n";
  AppendMostMissed(p, out);
  AppendPairs(p, out);
  if (p.most_missed.empty()) {
    *out += "</section>\n";
    return;
  }
  *out +=
      "<h3>ふくしゅうシート</h3>\n<p class=\"meta\">大きな字をよく見て、うすい字をなぞってから、"
      "ますに書いてみよう。線を引いたかなが、この漢字の読みです。</p>\n<div class=\"sheet\">\n";
  for (const std::string& k : p.most_missed) AppendReviewRow(report, k, out);
  *out += "</div>\n</section>\n";
}

}  // namespace

std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string MarkedSentenceHtml(const std::string& sentence, const std::string& mask) {
  // Cells of the mask that hold a kana.
  std::set<size_t> marked;
  size_t cell = 0;
  for (char32_t c : DecodeUtf8(mask)) {
    const size_t w = ShiftJisWidth(c).value_or(2);
    if (c != U'\u3000')
      for (size_t i = 0; i < w; ++i) marked.insert(cell + i);
    cell += w;
  }
  std::string out;
  bool open = false;
  cell = 0;
  for (char32_t c : DecodeUtf8(sentence)) {
    const bool on = marked.count(cell) != 0;
    if (on != open) out += on ? "<b class=\"kana\">" : "</b>";
    open = on;
    out += HtmlEscape(EncodeUtf8(c));
    cell += ShiftJisWidth(c).value_or(2);
  }
  if (open) out += "</b>";
  return out;
}

std::string ReportHtml(const ClassReport& report, int64_t made_at) {
  const std::string grade = GradeName(report.grade);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>ズブリクス 学習レポート " +
      grade + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  out += "<header>\n<h1>ズブリクス 学習レポート　" + grade + "</h1>\n<p class=\"meta\">作成 " +
         Date(made_at) + "　児童 " + std::to_string(report.pupils.size()) + "人";
  if (report.first_time != 0)
    out += "　記録 " + Date(report.first_time) + "～" + Date(report.last_time);
  out += "</p>\n</header>\n";
  out += "<h2>クラスのまとめ</h2>\n";
  AppendSummary(report, &out);
  AppendClassMisses(report, &out);
  out += "<h2>漢字ごとの結果</h2>\n";
  AppendGrid(report, &out);
  // A page of its own only for a pupil who has played: the others are named in the summary.
  for (const PupilReport& p : report.pupils)
    if (p.shots > 0) AppendPupil(report, p, &out);
  out += "<footer>ズブリクス zbx-report</footer>\n</body>\n</html>\n";
  return out;
}

}  // namespace zbx
