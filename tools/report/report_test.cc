// The class report from a log of shots: the grid's cells, most missed kanji, confused pairs,
// and the HTML and CSV written from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/report/class_report.h"
#include "tools/report/report_csv.h"
#include "tools/report/report_html.h"

namespace zbx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Two levels of a small standard set; 兄 comes back as review in the second.
std::vector<ReportKanji> Standard() {
  return {
      {"兄", "あに・キョウ", "[あに]と弟", "あに", 0},
      {"弟", "おとうと・ダイ", "おとうとと兄・兄ダイ", "おとうと　　　　ダイ", 0},
      {"姉", "あね", "あねと妹", "あね", 0},
      {"妹", "いもうと", "いもうとと姉", "いもうと", 1},
      {"兄", "あに・キョウ", "あにと弟", "あに", 1},
  };
}

struct ShotBuilder {
  int64_t time = 1000;
  std::vector<AnswerRecord> shots;
  // A shot of `player` at `asked`; `shot` is the kanji under the ship ("" for none).
  ShotBuilder& Add(const std::string& player, const std::string& asked, const std::string& shot,
                   int attempt) {
    shots.push_back({3, player, 0, asked, shot, attempt, asked == shot, time++});
    return *this;
  }
};

ClassReport Sample() {
  ShotBuilder b;
  b.Add("たろう", "弟", "兄", 1)  // asked 弟, shot 兄
      .Add("たろう", "弟", "兄", 2)
      .Add("たろう", "弟", "弟", 3)
      .Add("たろう", "兄", "兄", 1)
      .Add("たろう", "姉", "", 2)  // a shot at a wreck is a miss but no confusion
      .Add("たろう", "姉", "姉", 3)
      .Add("はなこ", "兄", "兄", 1)
      .Add("はなこ", "弟", "弟", 1)
      .Add("はなこ", "弟", "弟", 1)  // asked again in a later game
      .Add("はなこ", "休", "体", 1)  // a teacher's list outside the standard set
      .Add("じろう", "兄", "弟", 1)  // not registered any more: left out
      ;
  b.shots.push_back({4, "たろう", 0, "兄", "弟", 1, false, 5000});  // another grade
  return BuildClassReport(3, {{"たろう", 2}, {"はなこ", 1}, {"ゆき", 0}}, Standard(),
                          {{"休", "やす(む)・キュウ", "[やす]み", "やす", 0}}, b.shots);
}

std::vector<std::string> GridKanji(const ClassReport& r) {
  std::vector<std::string> out;
  for (const ReportKanji& k : r.kanji) out.push_back(k.kanji + std::to_string(k.level));
  return out;
}

TEST(ClassReport, GridHasTheStandardKanjiOnceThenOtherListsKanjiThatWereAsked) {
  const ClassReport r = Sample();
  EXPECT_THAT(GridKanji(r), ElementsAre("兄0", "弟0", "姉0", "妹1", "休-1"));
  // The installed set gives the text of a kanji it holds.
  EXPECT_EQ(r.Find("休")->reading, "やす(む)・キュウ");
  EXPECT_EQ(r.first_time, 1000);
  EXPECT_EQ(r.last_time, 1009);
}

TEST(ClassReport, CellsTellFirstTryHitsMissesAndKanjiNotAskedYet) {
  const ClassReport r = Sample();
  ASSERT_EQ(r.pupils.size(), 3u);
  const PupilReport& taro = r.pupils[0];
  const PupilReport& hanako = r.pupils[1];
  const PupilReport& yuki = r.pupils[2];
  struct Case {
    const PupilReport* pupil;
    std::string kanji;
    CellState state;
    int asked, first_try, misses;
  } cases[] = {
      {&taro, "弟", CellState::kMissed, 1, 0, 2},    // hit on the third shot
      {&taro, "兄", CellState::kFirstTry, 1, 1, 0},  //
      {&taro, "姉", CellState::kMissed, 0, 0, 1},    // first shot not in the log: still missed
      {&taro, "妹", CellState::kNotAsked, 0, 0, 0},  //
      {&hanako, "弟", CellState::kFirstTry, 2, 2, 0}, {&hanako, "休", CellState::kMissed, 1, 0, 1},
      {&yuki, "兄", CellState::kNotAsked, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pupil->name + " " + c.kanji);
    const KanjiResult* result = c.pupil->Find(c.kanji);
    const KanjiResult none;
    EXPECT_EQ(StateOf(result ? *result : none), c.state);
    EXPECT_EQ(result ? result->asked : 0, c.asked);
    EXPECT_EQ(result ? result->first_try : 0, c.first_try);
    EXPECT_EQ(result ? result->misses : 0, c.misses);
  }
  EXPECT_EQ(taro.shots, 6);
  EXPECT_EQ(taro.misses, 3);
  EXPECT_EQ(yuki.shots, 0);
}

TEST(ClassReport, MostMissedAndConfusedPairsComeMostFrequentFirst) {
  const ClassReport r = Sample();
  const PupilReport& taro = r.pupils[0];
  EXPECT_THAT(taro.most_missed, ElementsAre("弟", "姉"));
  ASSERT_EQ(taro.confused.size(), 1u);
  EXPECT_EQ(taro.confused[0].asked, "弟");
  EXPECT_EQ(taro.confused[0].shot, "兄");
  EXPECT_EQ(taro.confused[0].count, 2);
  // Ties keep the grid's order.
  ShotBuilder b;
  b.Add("あ", "妹", "姉", 1).Add("あ", "兄", "弟", 1).Add("あ", "兄", "姉", 2);
  const ClassReport tie = BuildClassReport(3, {{"あ", 0}}, Standard(), {}, b.shots);
  EXPECT_THAT(tie.pupils[0].most_missed, ElementsAre("兄", "妹"));
  ASSERT_EQ(tie.pupils[0].confused.size(), 3u);
  EXPECT_EQ(tie.pupils[0].confused[0].shot, "弟");
  EXPECT_EQ(tie.pupils[0].confused[2].asked, "妹");
}

TEST(ReportHtml, HasTheGridThePairsAndAReviewSheetPerPupil) {
  const std::string html = ReportHtml(Sample(), 1700000000);
  // Self-contained: nothing is fetched from elsewhere.
  EXPECT_THAT(html, Not(HasSubstr("src=")));
  EXPECT_THAT(html, Not(HasSubstr("href=")));
  EXPECT_THAT(html, Not(HasSubstr("@import")));
  // Printing: A4, each pupil on new pages, colours kept in print.
  EXPECT_THAT(html, HasSubstr("size: A4"));
  EXPECT_THAT(html, HasSubstr(".pupil { break-before: page; }"));
  EXPECT_THAT(html, HasSubstr("print-color-adjust: exact"));
  EXPECT_THAT(html, HasSubstr("\"IPAMincho\""));
  EXPECT_THAT(html, HasSubstr("\"IPAGothic\""));
  // The grid: a row per pupil, the sign in each cell.
  EXPECT_THAT(html, HasSubstr("<h3>レベル 1</h3>"));
  EXPECT_THAT(html, HasSubstr("<h3>ほかのリストの漢字</h3>"));
  // A level nobody has played yet takes no table.
  EXPECT_THAT(html, Not(HasSubstr("<h3>レベル 2</h3>")));
  EXPECT_THAT(html, HasSubstr("まだだれも出題されていないレベル：2（"));
  EXPECT_THAT(html, HasSubstr("<tr><th class=\"name\">たろう</th><td class=\"first\">○</td>"
                              "<td class=\"miss\">×2</td><td class=\"miss\">×</td></tr>"));
  EXPECT_THAT(html, HasSubstr("<tr><th class=\"name\">ゆき</th><td class=\"none\">・</td>"));
  // The confused pair, and the review sheet with the kanji large and practice boxes.
  EXPECT_THAT(html, HasSubstr("「<span class=\"k\">弟</span>」のところで「<span class=\"k\">兄"
                              "</span>」をうった　2回"));
  EXPECT_THAT(html, HasSubstr("<section class=\"pupil\">\n<h2>たろう さんの ふくしゅう</h2>"));
  EXPECT_THAT(html, HasSubstr("<div class=\"big\">弟</div>"));
  EXPECT_THAT(html, HasSubstr("<div class=\"box trace\">弟</div><div class=\"box\"></div>"));
  EXPECT_THAT(html, HasSubstr("よみ：おとうと・ダイ"));
  EXPECT_THAT(html, HasSubstr("<b class=\"kana\">おとうと</b>と兄・兄<b class=\"kana\">ダイ</b>"));
  EXPECT_THAT(html, HasSubstr("<div class=\"box\"></div>"));
  // ゆき has not played: named in the summary, no page of her own.
  EXPECT_THAT(html, HasSubstr("まだ記録がない児童：ゆき"));
  EXPECT_THAT(html, Not(HasSubstr("ゆき さんの")));
}

TEST(ReportHtml, NamesAndTextsAreEscaped) {
  ShotBuilder b;
  b.Add("<b>&", "兄", "弟", 1);
  const std::string html =
      ReportHtml(BuildClassReport(3, {{"<b>&", 0}}, Standard(), {}, b.shots), 0);
  EXPECT_THAT(html, HasSubstr("&lt;b&gt;&amp;"));
  EXPECT_THAT(html, Not(HasSubstr("<b>&")));
}

TEST(ReportHtml, MarkedKanaFollowTheMaskByDisplayCells) {
  struct Case {
    std::string sentence, mask, html;
  } cases[] = {
      {"ねり歯みがき・レン習・訓レン", "ね　　　　　　レン　　　レン",
       "<b class=\"kana\">ね</b>り歯みがき・<b class=\"kana\">レン</b>習・訓<b "
       "class=\"kana\">レン</b>"},
      // Half-width parentheses take one cell each.
      {"かわの豚(ぶた)でフグ・運ガ・カ川", "かわ　　　　　　　　　　ガ　カ",
       "<b class=\"kana\">かわ</b>の豚(ぶた)でフグ・運<b class=\"kana\">ガ</b>・<b "
       "class=\"kana\">カ</b>川"},
      {"a<b", "", "a&lt;b"},
  };
  for (const Case& c : cases) EXPECT_EQ(MarkedSentenceHtml(c.sentence, c.mask), c.html);
}

TEST(ReportCsv, OneRowPerPupilAndKanjiReadyForASpreadsheet) {
  const std::string csv = ReportCsv(Sample());
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(csv, HasSubstr("\xEF\xBB\xBF学年,なまえ,レベル,漢字,結果,出題,1回目で正解,まちがい,"
                             "とりちがえた漢字\r\n"));
  EXPECT_THAT(csv, HasSubstr("3,たろう,1,弟,まちがえた,1,0,2,兄×2\r\n"));
  EXPECT_THAT(csv, HasSubstr("3,はなこ,,休,まちがえた,1,0,1,体×1\r\n"));
  EXPECT_THAT(csv, HasSubstr("3,ゆき,2,妹,まだ出ていない,0,0,0,\r\n"));
  // 3 pupils x 5 kanji, and the header.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 16);
}

TEST(ReportCsv, FieldsThatCouldBreakTheTableOrRunAsFormulasAreQuoted) {
  EXPECT_EQ(CsvField("たろう"), "たろう");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvField("=1+1"), "'=1+1");
  EXPECT_EQ(CsvField("@x,y"), "\"'@x,y\"");
}

}  // namespace
}  // namespace zbx
