#include "shell/help/help_text.h"

#include "shell/text/utf8.h"

namespace zbx {
namespace {

size_t CharLength(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return at + n <= s.size() ? n : s.size() - at;
}

// Characters a Japanese line may not begin with: closing brackets and quotes, small kana,
// the long vowel mark, iteration marks, the middle dot and sentence punctuation.
constexpr std::u32string_view kNoLineStart =
    U"）」』】〕〉》］｝〙〗〟’”｠»"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"ーゝゞヽヾ々〻・、。，．：；？！‼⁇⁈⁉～〜…‥"
    U")]},.:;!?%";
// Characters a line may not end with: opening brackets and quotes.
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《［｛〘〖〝‘“｟«([{";

// An unbreakable piece of text: a blank, a run of Latin letters, digits and signs (a number, a
// key name, a web address), or one other character.
struct Unit {
  size_t begin, end;
  bool space;
  bool word;
};

char32_t CodePointAt(std::string_view s, size_t at) {
  const std::u32string c = DecodeUtf8(s.substr(at, CharLength(s, at)));
  return c.empty() ? U'\uFFFD' : c[0];
}

bool IsWordChar(char32_t c) {
  return (c > U' ' && c < 0x7F) || (c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') ||
         (c >= U'ａ' && c <= U'ｚ');
}

std::vector<Unit> SplitUnits(std::string_view text) {
  std::vector<Unit> units;
  size_t at = 0;
  while (at < text.size()) {
    const size_t begin = at;
    const char32_t c = CodePointAt(text, at);
    at += CharLength(text, at);
    const bool word = IsWordChar(c);
    if (word)
      while (at < text.size() && IsWordChar(CodePointAt(text, at))) at += CharLength(text, at);
    units.push_back({begin, at, c == U' ', word});
  }
  return units;
}

char32_t LastCodePoint(std::string_view text, const Unit& u) {
  size_t last = u.begin;
  for (size_t at = u.begin; at < u.end; at += CharLength(text, at)) last = at;
  return CodePointAt(text, last);
}

// Whether a line may end before units[k]: no line begins with what may not begin one, no line
// ends with an opening bracket (the blanks at a break go, so they do not count), and a number
// or key name keeps what follows it without a blank ("3000ミリ秒", "F1キー").
bool CanBreakBefore(std::string_view text, const std::vector<Unit>& units, size_t k) {
  if (units[k - 1].word && !units[k].space) return false;
  size_t next = k, last = k - 1;
  while (next < units.size() && units[next].space) ++next;
  while (last > 0 && units[last].space) --last;
  const bool may_begin =
      next == units.size() ||
      kNoLineStart.find(CodePointAt(text, units[next].begin)) == std::u32string_view::npos;
  return may_begin &&
         kNoLineEnd.find(LastCodePoint(text, units[last])) == std::u32string_view::npos;
}

// A blank that parts two words of one kind (kana from kana, Latin from Latin), as blanks part
// the words of the pupils' text; one between a Latin word and Japanese only spaces them.
bool PartsWords(const std::vector<Unit>& units, size_t k) {
  size_t before = k - 1, after = k;
  while (before > 0 && units[before].space) --before;
  while (after + 1 < units.size() && units[after].space) ++after;
  return (units[k].space || units[k - 1].space) && units[before].word == units[after].word;
}

// Where the line of units [from, end) ends when units[end] no longer fits: at its last blank
// between words (pupils read words set apart by blanks) if that leaves the line at least half
// full, else at the last place the rules allow, else (a line the rules cannot break) where it
// is full.
size_t BreakBefore(std::string_view text, const std::vector<Unit>& units, size_t from, size_t end,
                   const std::function<bool(size_t)>& half_full) {
  for (size_t k = end; k > from; --k) {
    if (!PartsWords(units, k)) continue;
    if (half_full(k) && CanBreakBefore(text, units, k)) return k;
    break;
  }
  for (size_t k = end; k > from; --k)
    if (CanBreakBefore(text, units, k)) return k;
  return end;
}

bool IsAsciiWordText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A heading line's text, and its topic from a trailing " {#name}".
HelpBlock Heading(std::string_view line) {
  HelpBlock b{HelpBlock::Kind::kHeading, std::string(line)};
  const size_t open = line.rfind(" {#");
  if (open != std::string_view::npos && line.size() > open + 4 && line.back() == '}') {
    b.topic = std::string(line.substr(open + 3, line.size() - open - 4));
    b.text = std::string(line.substr(0, open));
  }
  return b;
}

}  // namespace

std::vector<HelpBlock> ParseHelpText(std::string_view file) {
  std::vector<HelpBlock> blocks;
  bool in_paragraph = false;
  size_t start = 0;
  if (file.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // byte-order mark
  while (start <= file.size()) {
    size_t nl = file.find('\n', start);
    if (nl == std::string_view::npos) nl = file.size();
    std::string_view line = file.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = nl + 1;
    if (line.substr(0, 2) == "# ") {
      blocks.push_back(Heading(line.substr(2)));
      in_paragraph = false;
    } else if (line.find_first_not_of(" \t") == std::string_view::npos) {
      in_paragraph = false;
    } else if (in_paragraph) {
      std::string& text = blocks.back().text;
      // Latin words need a blank where the line broke; Japanese text runs on.
      if (IsAsciiWordText(line.substr(0, 1)) && !text.empty() &&
          static_cast<unsigned char>(text.back()) < 0x80)
        text += ' ';
      text += line;
    } else {
      blocks.push_back({HelpBlock::Kind::kParagraph, std::string(line)});
      in_paragraph = true;
    }
    if (nl == file.size()) break;
  }
  return blocks;
}

std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& width_of) {
  std::vector<Unit> units = SplitUnits(text);
  std::vector<std::string> lines;
  auto line_text = [&](size_t from, size_t to) {
    std::string_view line = text.substr(units[from].begin, units[to - 1].end - units[from].begin);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
  };
  size_t i = 0;
  for (;;) {
    while (i < units.size() && units[i].space) ++i;
    if (i == units.size()) break;
    size_t end = i;
    while (end < units.size() &&
           width_of(text.substr(units[i].begin, units[end].end - units[i].begin)) <= width)
      ++end;
    if (end == units.size()) {
      lines.push_back(line_text(i, end));
      break;
    }
    if (end == i) {
      // One word wider than the line: as many of its characters as fit, at least one.
      Unit& u = units[i];
      size_t cut = u.begin + CharLength(text, u.begin);
      while (cut < u.end &&
             width_of(text.substr(u.begin, cut + CharLength(text, cut) - u.begin)) <= width)
        cut += CharLength(text, cut);
      lines.emplace_back(text.substr(u.begin, cut - u.begin));
      u.begin = cut;
      if (u.begin == u.end) ++i;
      continue;
    }
    const auto half_full = [&](size_t k) {
      return 2 * width_of(text.substr(units[i].begin, units[k - 1].end - units[i].begin)) >= width;
    };
    const size_t at = BreakBefore(text, units, i, end, half_full);
    lines.push_back(line_text(i, at));
    i = at;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace zbx
