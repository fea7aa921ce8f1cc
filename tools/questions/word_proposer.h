#pragma once

#include <string>
#include <vector>

#include "tools/questions/kanji_dictionary.h"

namespace zbx {

// A dictionary word written with its readings split per character.
struct AlignedWord {
  std::u32string word;
  std::vector<std::u32string> parts;  // per character of word: its kana in the reading
  bool common = false;                // marked (P) in the dictionary
};

// Splits a word's reading over its characters: kana stand for themselves, each kanji takes one
// of its dictionary readings (voiced or doubled as in words). False when no split fits.
bool AlignWord(const std::u32string& word, const std::u32string& reading,
               const KanjiDictionary& dictionary, std::vector<std::u32string>* parts);

// Word dictionary lines ("WORD [READING] /gloss/.../(P)/") holding a kanji of `wanted`,
// aligned; words that do not align are left out.
std::vector<AlignedWord> CollectWords(const std::string& edict_utf8, const std::u32string& wanted,
                                      const KanjiDictionary& dictionary, size_t max_length);

// The proposal text for a grade: per kanji its dictionary readings and, per reading, the best
// candidate words with the kanji's kana in [ ] (later-grade kanji followed by their reading).
std::string ProposeForGrade(int grade, const std::u32string& kanji_order,
                            const KanjiDictionary& dictionary,
                            const std::vector<AlignedWord>& words, size_t per_reading);

}  // namespace zbx
