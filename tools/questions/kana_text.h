#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/text/utf8.h"  // the kana helpers work on decoded text

namespace zbx {

bool IsHiragana(char32_t c);
bool IsKatakana(char32_t c);  // includes the long-vowel mark
bool IsKana(char32_t c);
// CJK unified ideographs plus the iteration mark 々.
bool IsKanji(char32_t c);

std::u32string ToHiragana(std::u32string_view text);
std::u32string ToKatakana(std::u32string_view text);

// The spellings a reading takes inside words: itself, its first kana voiced (か→が, は→ば/ぱ),
// and its last つ/ち/く/き doubled to っ (イチ→イッ), alone or together. Keeps the script.
std::vector<std::u32string> SoundVariants(std::u32string_view reading);

// Splits at every occurrence of sep (a code point); empty fields are kept.
std::vector<std::u32string> SplitAt(std::u32string_view text, char32_t sep);

}  // namespace zbx
