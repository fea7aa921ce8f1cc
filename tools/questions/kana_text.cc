#include "tools/questions/kana_text.h"

#include <algorithm>

namespace zbx {

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x3096; }
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FC; }
bool IsKana(char32_t c) { return IsHiragana(c) || IsKatakana(c); }
bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005;
}

std::u32string ToHiragana(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out)
    if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
  return out;
}

std::u32string ToKatakana(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out)
    if (IsHiragana(c)) c += 0x60;
  return out;
}

namespace {

// Voiced forms of a hiragana, in the kana order where the voiced one follows its plain one.
std::vector<char32_t> VoicedForms(char32_t h) {
  // か..ぢ: plain and voiced alternate (か が き ぎ ... ち ぢ); つ づ; て で と ど.
  if ((h >= U'か' && h <= U'ぢ' && (h - U'か') % 2 == 0)) return {static_cast<char32_t>(h + 1)};
  if (h == U'つ' || h == U'て' || h == U'と') return {static_cast<char32_t>(h + 1)};
  // は ば ぱ ... ほ ぼ ぽ: groups of three.
  if (h >= U'は' && h <= U'ぽ' && (h - U'は') % 3 == 0)
    return {static_cast<char32_t>(h + 1), static_cast<char32_t>(h + 2)};
  return {};
}

bool Doubles(char32_t h) { return h == U'つ' || h == U'ち' || h == U'く' || h == U'き'; }

}  // namespace

std::vector<std::u32string> SoundVariants(std::u32string_view reading) {
  std::vector<std::u32string> out;
  if (reading.empty()) return out;
  const bool katakana = IsKatakana(reading.front());
  const std::u32string hira = ToHiragana(reading);
  std::vector<std::u32string> firsts{hira};
  for (char32_t v : VoicedForms(hira.front())) {
    std::u32string s = hira;
    s.front() = v;
    firsts.push_back(s);
  }
  // ぢ and づ are spelt じ and ず in most words (世界じゅう).
  if (firsts.size() == 2 && (firsts[1].front() == U'ぢ' || firsts[1].front() == U'づ')) {
    std::u32string s = firsts[1];
    s.front() = s.front() == U'ぢ' ? U'じ' : U'ず';
    firsts.push_back(s);
  }
  for (const auto& s : firsts) {
    out.push_back(s);
    if (s.size() >= 2 && Doubles(s.back())) {
      std::u32string d = s;
      d.back() = U'っ';
      out.push_back(d);
    }
  }
  if (katakana)
    for (auto& s : out) s = ToKatakana(s);
  return out;
}

std::vector<std::u32string> SplitAt(std::u32string_view text, char32_t sep) {
  std::vector<std::u32string> out(1);
  for (char32_t c : text) {
    if (c == sep)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

}  // namespace zbx
