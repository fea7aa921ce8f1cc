/*
 * Checks the parsing of question files on texts built in memory, then loading from a temporary
 * grade directory. Sources are written in UTF-8 and turned into Shift-JIS by Sjis, while FileText
 * pads one interesting entry with filler up to the size a level number needs. Bytes that are not
 * valid text are added after that conversion.
 */
#include "game/stage/question_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/files/files.h"
#include "shell/testing/temp_dir.h"
#include "shell/text/shift_jis.h"

namespace zbx {
namespace {

// The result is used without a check, so the text must have a Shift-JIS form.
std::string Sjis(const std::string& utf8) { return *Utf8ToShiftJis(utf8); }

// Entries of levels 0..level_num, one item per line; the first one is given, the rest filler.
std::string FileText(int level_num, const std::string& first_entry) {
  std::string text = first_entry;
  // Starts at 1 because first_entry is entry 0 and must hold exactly four items. Level number 4
  // needs 50 entries, so 49 are added.
  for (int n = 1; n < 10 * (level_num + 1); ++n) text += "@字\r\n@じ\r\n@じ\r\n@じ\r\n";
  return Sjis(text);
}

TEST(QuestionSetTest, ItemsLoseTheirLeadCharacterOnly) {
  struct Case {
    const char* name;
    std::string entry;
    QuestionEntry want;
  };
  const Case cases[] = {
      {"one per line",
       "@練\r\n@ね(る)・レン\r\n@ねり歯みがき・レン習・訓レン\r\n@ね　　　　　　レン　　　レン\r\n",
       {"練", "ね(る)・レン", "ねり歯みがき・レン習・訓レン", "ね　　　　　　レン　　　レン"}},
      {"mask keeps its leading spaces",
       "@現,@あらわ(れる)・ゲン,@いきなりあらわれた,@　　　　あらわ\r\n",
       {"現", "あらわ(れる)・ゲン", "いきなりあらわれた", "　　　　あらわ"}},
      {"single character gives empty", "@,@x,x,@\r\n", {"", "x", "", ""}},
      {"quoted comma", "\"@a,b\",  @c  ,\"@d\",@e\r\n", {"a,b", "c", "d", "e"}},
      {"unquoted comma splits", "@a,b,@c,@d\r\n", {"a", "", "c", "d"}},
      {"double-byte lead",
       "＊河,＊かわ・カ,＊かわの豚(ぶた)でフグ,＊かわ\r\n",
       {"河", "かわ・カ", "かわの豚(ぶた)でフグ", "かわ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionSet set = QuestionSet::Parse(FileText(4, c.entry), 4);
    const QuestionEntry& e = set.At(0, 0);
    EXPECT_EQ(e.Kanji, c.want.Kanji);
    EXPECT_EQ(e.Reading, c.want.Reading);
    EXPECT_EQ(e.Sentence, c.want.Sentence);
    EXPECT_EQ(e.Mask, c.want.Mask);
  }
}

TEST(QuestionSetTest, FillsExactlyTheLevelsAskedForAndIgnoresTheRest) {
  for (int level_num : {4, 19}) {
    SCOPED_TRACE(level_num);
    std::string text = FileText(level_num, "@一,@いち,@いち,@いち\r\n") + "@extra,@extra\r\n";
    QuestionSet set = QuestionSet::Parse(text, level_num);
    EXPECT_EQ(set.At(0, 0).Kanji, "一");
    // The last kanji of the last level is filler, which shows that the extra items after it were
    // not taken in.
    EXPECT_EQ(set.At(level_num, 9).Kanji, "字");
    EXPECT_THROW(set.At(level_num + 1, 0), std::out_of_range);
  }
}

TEST(QuestionSetTest, RefusesWhatCannotBeLoaded) {
  const std::string good = FileText(4, "@一,@いち,@いち,@いち\r\n");
  struct Case {
    const char* name;
    std::string bytes;
    int level_num;
  };
  const Case cases[] = {
      {"one item short", good.substr(0, good.rfind(Sjis("@じ"))), 4},
      {"empty item", "," + good, 4},
      {"LevelNum above 19", good, 20},
      {"LevelNum below 0", good, -1},
      {"not Shift-JIS", "@\x81\r\n" + good, 4},
      {"empty file", "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(QuestionSet::Parse(c.bytes, c.level_num), QuestionSetError);
  }
}

TEST(QuestionSetTest, LoadsFromTheGradeDirectory) {
  testing::TempDir dir;
  Files files(dir.path());
  // Nothing has been written yet, so this is the unreadable file case.
  EXPECT_THROW(LoadQuestionSet(files, dir.path(), 5, 4), QuestionSetError);
  std::filesystem::create_directories(dir.path() / "K5QXV");
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before it is loaded.
  std::ofstream(dir.path() / "K5QXV" / "K5Q.DAT", std::ios::binary)
      << FileText(4, "@一,@いち,@いち,@いち\r\n");
  EXPECT_EQ(LoadQuestionSet(files, dir.path(), 5, 4).At(0, 0).Kanji, "一");
  EXPECT_EQ(LoadQuestionSet(files, dir.path(), 5, 0).level_num(), 0) << "one level plays too";
  // A failure names the file it is about.
  for (int level_num : {5, 20}) {
    try {
      LoadQuestionSet(files, dir.path(), 5, level_num);
      // Reached just when nothing was thrown; without it a load that wrongly succeeds would pass
      // unnoticed.
      ADD_FAILURE() << level_num;
    } catch (const QuestionSetError& e) {
      EXPECT_NE(std::string(e.what()).find((dir.path() / "K5QXV" / "K5Q.DAT").string()),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(KanjiSheetPath(dir.path(), 5), dir.path() / "K5QXV" / "K5PIC.DAT");
}

}  // namespace
}  // namespace zbx
