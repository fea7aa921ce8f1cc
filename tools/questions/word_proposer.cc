#include "tools/questions/word_proposer.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

// The kana a dictionary reading takes in a word: "あ.がる" → "あ" (and "あがる"), "-び" → "び".
std::vector<std::u32string> BareReadings(const KanjiInfo& info) {
  std::vector<std::u32string> out;
  auto add = [&](std::u32string r) {
    r.erase(std::remove(r.begin(), r.end(), U'-'), r.end());
    const size_t dot = r.find(U'.');
    if (dot != std::u32string::npos) {
      std::u32string whole = r;
      whole.erase(dot, 1);
      out.push_back(whole);
      r = r.substr(0, dot);
    }
    if (!r.empty()) out.push_back(r);
  };
  for (const auto& r : info.on) add(ToHiragana(r));
  for (const auto& r : info.kun) add(r);
  return out;
}

bool AlignFrom(const std::u32string& word, size_t wi, const std::u32string& reading, size_t ri,
               const KanjiDictionary& dictionary, std::vector<std::u32string>* parts) {
  if (wi == word.size()) return ri == reading.size();
  const char32_t c = word[wi];
  if (IsKana(c)) {
    if (ri < reading.size() && ToHiragana(std::u32string(1, c))[0] == reading[ri]) {
      parts->push_back(std::u32string(1, reading[ri]));
      if (AlignFrom(word, wi + 1, reading, ri + 1, dictionary, parts)) return true;
      parts->pop_back();
    }
    return false;
  }
  char32_t lookup = c;
  if (c == U'々' && wi > 0) lookup = word[wi - 1];
  const KanjiInfo* info = dictionary.Find(lookup);
  if (!info) return false;
  for (const auto& bare : BareReadings(*info)) {
    for (const auto& v : SoundVariants(bare)) {
      if (reading.compare(ri, v.size(), v) != 0) continue;
      parts->push_back(v);
      if (AlignFrom(word, wi + 1, reading, ri + v.size(), dictionary, parts)) return true;
      parts->pop_back();
    }
  }
  return false;
}

// Which shown-style reading a part spells: on readings in katakana, kun stems in hiragana.
std::u32string ReadingOfPart(const std::u32string& part, const KanjiInfo& info) {
  for (const auto& on : info.on) {
    const auto variants = SoundVariants(ToHiragana(on));
    if (std::find(variants.begin(), variants.end(), part) != variants.end()) return on;
  }
  for (const auto& kun : info.kun) {
    std::u32string k = kun;
    k.erase(std::remove(k.begin(), k.end(), U'-'), k.end());
    const std::u32string stem = k.substr(0, k.find(U'.'));
    const auto variants = SoundVariants(stem);
    if (std::find(variants.begin(), variants.end(), part) != variants.end()) return k;
    std::u32string whole = k;
    whole.erase(std::remove(whole.begin(), whole.end(), U'.'), whole.end());
    if (whole == part) return k;
  }
  return U"?";
}

std::u32string Render(const AlignedWord& w, size_t target, int grade,
                      const KanjiDictionary& dictionary, bool on) {
  std::u32string out;
  for (size_t i = 0; i < w.word.size(); ++i) {
    if (i == target) {
      out += U"[" + (on ? ToKatakana(w.parts[i]) : w.parts[i]) + U"]";
      continue;
    }
    out.push_back(w.word[i]);
    const int g = IsKanji(w.word[i]) ? dictionary.GradeOf(w.word[i]) : 1;
    if (g == 0 || g > grade) out += U"(" + w.parts[i] + U")";
  }
  return out;
}

int Score(const AlignedWord& w, int grade, const KanjiDictionary& dictionary) {
  int score = w.common ? 0 : 100;
  score += static_cast<int>(w.word.size()) * 3;
  for (char32_t c : w.word) {
    if (!IsKanji(c)) continue;
    const int g = dictionary.GradeOf(c);
    if (g == 0)
      score += 40;
    else if (g > grade)
      score += 15 * (g - grade);
  }
  return score;
}

}  // namespace

bool AlignWord(const std::u32string& word, const std::u32string& reading,
               const KanjiDictionary& dictionary, std::vector<std::u32string>* parts) {
  parts->clear();
  return AlignFrom(word, 0, ToHiragana(reading), 0, dictionary, parts);
}

std::vector<AlignedWord> CollectWords(const std::string& edict_utf8, const std::u32string& wanted,
                                      const KanjiDictionary& dictionary, size_t max_length) {
  std::vector<AlignedWord> out;
  std::stringstream ss(edict_utf8);
  std::string line;
  while (std::getline(ss, line)) {
    const size_t sp = line.find(' ');
    if (sp == std::string::npos) continue;
    const std::u32string word = DecodeUtf8(line.substr(0, sp));
    if (word.size() > max_length) continue;
    if (std::none_of(word.begin(), word.end(),
                     [&](char32_t c) { return wanted.find(c) != std::u32string::npos; }))
      continue;
    const size_t open = line.find('[', sp);
    const size_t close = line.find(']', sp);
    if (open != sp + 1 || close == std::string::npos) continue;
    AlignedWord w;
    w.word = word;
    w.common = line.find("/(P)/") != std::string::npos;
    if (!AlignWord(word, DecodeUtf8(line.substr(open + 1, close - open - 1)), dictionary, &w.parts))
      continue;
    out.push_back(std::move(w));
  }
  return out;
}

std::string ProposeForGrade(int grade, const std::u32string& kanji_order,
                            const KanjiDictionary& dictionary,
                            const std::vector<AlignedWord>& words, size_t per_reading) {
  std::string out;
  for (char32_t k : kanji_order) {
    const KanjiInfo* info = dictionary.Find(k);
    if (!info) continue;
    out += EncodeUtf8(k) + "\t";
    for (const auto& r : info->on) out += EncodeUtf8(r) + " ";
    out += "/ ";
    for (const auto& r : info->kun) out += EncodeUtf8(r) + " ";
    out += "\n";
    // reading -> (score, rendered)
    std::map<std::u32string, std::vector<std::pair<int, std::u32string>>> by_reading;
    for (const auto& w : words) {
      for (size_t i = 0; i < w.word.size(); ++i) {
        if (w.word[i] != k) continue;
        const std::u32string r = ReadingOfPart(w.parts[i], *info);
        const bool on = !r.empty() && IsKatakana(r[0]);
        by_reading[r].push_back({Score(w, grade, dictionary),
                                 Render(w, i, grade, dictionary, on) + (w.common ? U" P" : U"")});
      }
    }
    for (auto& [r, list] : by_reading) {
      std::sort(list.begin(), list.end());
      out += "  " + EncodeUtf8(r) + ":";
      for (size_t i = 0; i < std::min(per_reading, list.size()); ++i)
        out += "  " + EncodeUtf8(list[i].second);
      out += "\n";
    }
  }
  return out;
}

}  // namespace zbx
