#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// UTF-8 <-> code points. Invalid bytes decode as U+FFFD so a bad file is reported, never overread.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t c);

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
