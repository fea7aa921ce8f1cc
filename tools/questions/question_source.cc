/*
 * Parses the tab-separated question source, derives the plain sentence and the kana mask from a
 * marked one, and groups rows by level. The parser notes a faulty line in the errors of its result
 * and goes on, so one pass can report many. MakeSentenceAndMask returns its fault beside the
 * partial result; MakeEntry passes on only the texts, so a caller that wants the fault has to ask
 * MakeSentenceAndMask. GroupByLevel stops at the first row out of order.
 */
#include "tools/questions/question_source.h"

#include <sstream>

#include "shell/text/shift_jis.h"
#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  // Starting with one cell keeps empty cells: a tab at the end of a line gives an empty last cell,
  // and an empty line gives one cell.
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

void ParseNotes(const std::string& notes, QuestionRow* row) {
  std::stringstream ss(notes);
  std::string tag;
  while (std::getline(ss, tag, ';')) {
    tag = Trim(tag);
    if (tag.empty()) continue;
    if (tag == "review") {
      row->review = true;
    } else if (tag.rfind("uncovered:", 0) == 0) {
      std::string rest = tag.substr(10);
      // "uncovered:ジツ rare" gives ジツ; what follows the first blank is the reason and is not kept.
      // Without a blank, find returns npos and the whole rest is the reading.
      row->uncovered.push_back(DecodeUtf8(rest.substr(0, rest.find(' '))));
    } else {
      row->unknown_tags.push_back(tag);
    }
  }
}

// "# dropped: 媛 滋 reason": every kanji on the line is a kanji the grade leaves out on purpose.
// "# Left out:" is read the same way.
void ParseDropped(const std::string& line, QuestionSource* source) {
  for (const std::string key : {"# dropped:", "# Left out:"}) {
    if (line.rfind(key, 0) != 0) continue;
    for (char32_t c : DecodeUtf8(line.substr(key.size())))
      if (IsKanji(c)) source->dropped.push_back(std::u32string(1, c));
  }
}

}  // namespace

QuestionSource ParseQuestionSource(const std::string& text) {
  QuestionSource source;
  std::stringstream ss(text);
  std::string line;
  int line_no = 0;
  bool header_seen = false;
  while (std::getline(ss, line)) {
    ++line_no;
    // getline splits at LF only, so a file with CR LF would otherwise carry a CR into its last
    // cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      ParseDropped(line, &source);
      continue;
    }
    const auto cells = SplitTabs(line);
    if (!header_seen) {
      // The first line that is neither empty nor a comment is used up as the header even when it
      // is wrong, so the fault is reported once.
      header_seen = true;
      if (cells.size() < 4 || cells[0] != "level" || cells[1] != "kanji")
        source.errors.push_back("line " + std::to_string(line_no) + ": header expected");
      continue;
    }
    if (cells.size() < 4 || cells.size() > 5) {
      source.errors.push_back("line " + std::to_string(line_no) + ": 4 or 5 cells expected, got " +
                              std::to_string(cells.size()));
      continue;
    }
    QuestionRow row;
    row.line = line_no;
    try {
      size_t used = 0;
      row.level = std::stoi(cells[0], &used);
      // stoi stops at the first character that is not a digit and would read "1x" as 1. The throw
      // sends such a cell to the same handler as text without a number or a number out of range.
      if (used != cells[0].size()) throw std::invalid_argument("level");
    } catch (const std::exception&) {
      source.errors.push_back("line " + std::to_string(line_no) + ": level is not a number");
      continue;
    }
    row.kanji = DecodeUtf8(cells[1]);
    row.reading = DecodeUtf8(cells[2]);
    row.marked_sentence = DecodeUtf8(cells[3]);
    if (cells.size() == 5) ParseNotes(cells[4], &row);
    source.rows.push_back(std::move(row));
  }
  if (!header_seen) source.errors.push_back("no header line");
  return source;
}

SentenceAndMask MakeSentenceAndMask(const std::u32string& marked_sentence) {
  SentenceAndMask out;
  bool inside = false;
  int gap_cells = 0;  // cells since the last marked kana
  for (char32_t c : marked_sentence) {
    if (c == U'[') {
      // A later fault replaces an earlier one, so the caller sees the last. The missing mark is
      // reported only when nothing else is wrong.
      if (inside) out.error = "nested [";
      inside = true;
      out.marked.emplace_back();
      continue;
    }
    if (c == U']') {
      if (!inside)
        out.error = "] without [";
      else if (out.marked.back().empty())
        out.error = "empty [ ]";
      inside = false;
      continue;
    }
    out.sentence.push_back(c);
    const std::optional<size_t> w = ShiftJisWidth(c);
    if (!w) {
      out.error = "character without Shift-JIS form: " + EncodeUtf8(c);
      continue;
    }
    if (!inside) {
      gap_cells += static_cast<int>(*w);
      continue;
    }
    if (!IsKana(c)) out.error = "only kana may stand inside [ ]";
    if (gap_cells % 2 != 0) out.error = "odd number of half-width cells before a marked kana";
    // The mask puts each marked kana under its place in the sentence. "[いぬ]をかう・子[いぬ]" has ten
    // cells between its marks, so five ideographic spaces part the two いぬ. Text after the last
    // mark adds nothing.
    out.mask.append(gap_cells / 2, U'\u3000');
    gap_cells = 0;
    out.mask.push_back(c);
    out.marked.back().push_back(c);
  }
  if (inside) out.error = "[ without ]";
  if (out.marked.empty() && out.error.empty()) out.error = "no [ ] mark";
  return out;
}

QuestionEntry MakeEntry(const QuestionRow& row) {
  const SentenceAndMask sm = MakeSentenceAndMask(row.marked_sentence);
  return {EncodeUtf8(row.kanji), EncodeUtf8(row.reading), EncodeUtf8(sm.sentence),
          EncodeUtf8(sm.mask)};
}

bool GroupByLevel(const std::vector<QuestionRow>& rows,
                  std::vector<std::vector<QuestionRow>>* levels, std::string* error) {
  levels->clear();
  for (const auto& row : rows) {
    // A row either opens the next level or belongs to the current one, so levels 1, 1, 2 pass,
    // while 1, 3 or 1, 2, 1 fail.
    if (row.level == static_cast<int>(levels->size()) + 1) {
      levels->emplace_back();
    } else if (levels->empty() || row.level != static_cast<int>(levels->size())) {
      *error = "line " + std::to_string(row.line) + ": level " + std::to_string(row.level) +
               " out of order";
      return false;
    }
    levels->back().push_back(row);
  }
  return true;
}

}  // namespace zbx
