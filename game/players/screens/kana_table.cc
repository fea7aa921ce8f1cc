#include "game/players/screens/kana_table.h"

namespace zbx {
namespace {

// One string of five characters per row and mode.
constexpr std::string_view kRows[2][kKanaRows] = {
    {"あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの",
     "はひふへほ", "まみむめも", "や♪ゆ★よ",   "らりるれろ", "わをんー～",
     "ぁぃぅぇぉ", "っゃゅょ＊", "がぎぐげご", "ざじずぜぞ", "だぢづでど",
     "ばびぶべぼ", "ぱぴぷぺぽ", "０１２３４", "５６７８９", "！？◆◎　"},
    {"アイウエオ", "カキクケコ", "サシスセソ", "タチツテト", "ナニヌネノ",
     "ハヒフヘホ", "マミムメモ", "ヤ※ユ☆ヨ",   "ラリルレロ", "ワヲンー－",
     "ァィゥェォ", "ッャュョ§",  "ガギグゲゴ", "ザジズゼゾ", "ダヂヅデド",
     "バビブベボ", "パピプペポ", "零一二三四", "五六七八九", "＃＄◇○　"},
};

// Length in bytes of the UTF-8 sequence that starts with `lead`.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

std::string_view KanaCaption(int row, int column, int mode) {
  std::string_view s = kRows[mode][row];
  for (int i = 0; i < column; ++i) s.remove_prefix(SequenceLength(s[0]));
  return s.substr(0, SequenceLength(s[0]));
}

}  // namespace zbx
