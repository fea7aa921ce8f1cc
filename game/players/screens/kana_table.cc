#include "game/players/screens/kana_table.h"

#include "shell/text/utf8.h"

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

}  // namespace

std::string_view KanaCaption(int row, int column, int mode) {
  std::string_view s = kRows[mode][row];
  for (int i = 0; i < column; ++i) s.remove_prefix(Utf8SequenceLength(s[0]));
  return s.substr(0, Utf8SequenceLength(s[0]));
}

}  // namespace zbx
