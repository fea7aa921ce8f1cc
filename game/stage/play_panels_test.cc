#include "game/stage/play_panels.h"

#include <gtest/gtest.h>

#include "shell/backends/headless/headless_backend.h"

namespace zbx {
namespace {

struct PanelRig {
  PanelRig() : canvas(&backend.text(), [] {}) {
    canvas.Resize(640, 480);
    canvas.FilledBox(0, 0, 639, 479, RGB(192, 192, 192));
  }
  HeadlessBackend backend;
  Canvas canvas;
  Surface texture{10, 380, 0xE0E0FF};
  Surface faces{192, 26, 0x808080};
  PlayPanels panels{canvas, texture, faces};
};

// The mask repeats only the asked kanji's kana at their places in the usage line, so every
// pixel the mask inks must be inked by the usage line too (same glyphs at the same place).
TEST(PlayPanelsTest, TheRedMaskLiesExactlyOverTheUsageLine) {
  const QuestionEntry entries[] = {
      {"練", "", "ねり歯みがき・レン習・訓レン", "ね　　　　　　レン　　　レン"},
      {"河", "", "かわの豚(ぶた)でフグ・運ガ・カ川", "かわ　　　　　　　　　　ガ　カ"},
  };
  for (const QuestionEntry& e : entries) {
    SCOPED_TRACE(e.Kanji);
    PanelRig line;
    line.panels.ShowQuestion({e.Kanji, "", e.Sentence, ""});
    PanelRig mask;
    mask.panels.ShowQuestion({e.Kanji, "", "", e.Mask});
    const Color ground = RGB(192, 192, 192);
    int inked = 0, outside = 0;
    for (int y = 44; y < 86; ++y) {
      for (int x = 80; x < 550; ++x) {
        if (mask.canvas.PixelAt(x, y) == ground) continue;
        ++inked;
        if (line.canvas.PixelAt(x, y) == ground && ++outside < 5) ADD_FAILURE() << x << "," << y;
      }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(outside, 0);
  }
}

TEST(PlayPanelsTest, ValuesArePaddedInTheirFields) {
  // The level number takes two cells and a score four, right-aligned: a wider number never
  // reaches further right than its field.
  PanelRig one, twenty;
  one.panels.DrawLevelNumber(0);
  twenty.panels.DrawLevelNumber(19);
  auto leftmost_blue = [](const Canvas& c) {
    for (int x = 590; x < 640; ++x)
      for (int y = 0; y <= 36; ++y)
        if (c.PixelAt(x, y) == RGB(0, 0, 255)) return x;
    return -1;
  };
  const int l1 = leftmost_blue(one.canvas);
  const int l20 = leftmost_blue(twenty.canvas);
  ASSERT_GT(l20, 0);
  EXPECT_GT(l1, l20 + 8);  // " 1": a blank cell before the digit
}

// A four-digit value (a perfect level scores 1000) followed by a shorter one: the blank cell in
// front of the shorter one must not keep the old first digit (its face or its white emboss).
TEST(PlayPanelsTest, AShorterValueLeavesNoDigitOfTheLongerOneBefore) {
  struct Case {
    const char* what;
    int before, after, y0, y1;
    Color old_face;
  };
  const Case cases[] = {
      {"running score, then the player's best", 1000, -1, 115, 133, RGB(0, 128, 128)},
      {"running score, then a new game", 1000, 0, 115, 133, RGB(0, 128, 128)},
      {"high score, then another level's", -2, -2, 53, 71, RGB(192, 0, 192)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelRig rig;
    PanelValues big{.hi_score = 1000}, small;
    rig.panels.DrawScorePanel(c.before, big);
    int first_digit = 0;
    for (int y = c.y0; y <= c.y1; ++y)
      for (int x = 567; x < 575; ++x) first_digit += rig.canvas.PixelAt(x, y) == c.old_face;
    ASSERT_GT(first_digit, 0);
    rig.panels.DrawScorePanel(c.after, small);
    for (int y = c.y0; y <= c.y1; ++y) {
      for (int x = 567; x < 575; ++x) {
        const Color p = rig.canvas.PixelAt(x, y);
        ASSERT_TRUE(p != c.old_face && p != RGB(255, 255, 255)) << x << "," << y;
      }
    }
  }
}

// The energy bar's two frames are rectangles around the bar; nothing of them reaches down the
// energy and control bands or across to the field.
TEST(PlayPanelsTest, TheEnergyBarFramesStayAroundTheBar) {
  PanelRig rig;
  rig.panels.DrawStatic();
  const Color texture = RGB(224, 224, 255);  // the rig's plain texture
  const Color white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
  EXPECT_EQ(rig.canvas.PixelAt(562, 184), white);  // raised: light top-left
  EXPECT_EQ(rig.canvas.PixelAt(628, 203), grey);
  EXPECT_EQ(rig.canvas.PixelAt(564, 186), grey);  // sunken: dark top-left
  EXPECT_EQ(rig.canvas.PixelAt(626, 201), white);
  for (int y = 205; y < 257; ++y) {
    if (y >= 211 && y <= 251) continue;  // the start button and its label
    for (int x : {562, 564}) ASSERT_EQ(rig.canvas.PixelAt(x, y), texture) << x << "," << y;
  }
  for (int y = 285; y < 476; ++y)  // below "Control"
    for (int x : {562, 563}) ASSERT_EQ(rig.canvas.PixelAt(x, y), texture) << x << "," << y;
  for (int x = 556; x < 562; ++x) ASSERT_EQ(rig.canvas.PixelAt(x, 201), texture) << x;
  for (int y : {477, 478}) EXPECT_EQ(rig.canvas.PixelAt(184, y), RGB(214, 214, 214)) << y;
}

// "Energy" in its font has descenders that reach below the font's line height; they are drawn.
TEST(PlayPanelsTest, TheDescendersOfEnergyAreDrawn) {
  PanelRig rig;
  rig.panels.DrawStatic();
  const int cell =
      rig.backend.text().Measure({"ＭＳ Ｐゴシック", 10, true, false}, "Energy").height;
  int below = 0;
  for (int y = 165 + cell; y < 184; ++y)
    for (int x = 558; x < 610; ++x) below += rig.canvas.PixelAt(x, y) == RGB(85, 85, 255);
  EXPECT_GT(below, 3);
}

}  // namespace
}  // namespace zbx
