#include "game/stage/play_panels.h"

#include <algorithm>
#include <cmath>

#include "game/ui/embossed_text.h"
#include "shell/text/shift_jis.h"
#include "shell/text/utf8.h"

namespace zbx {
namespace {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kGrey = RGB(128, 128, 128);
constexpr Color kLightGrey = RGB(192, 192, 192);
constexpr Color kPaleGrey = RGB(214, 214, 214);
constexpr Color kMidGrey = RGB(162, 162, 162);
constexpr Color kDarkGrey = RGB(64, 64, 64);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kPurple = RGB(192, 0, 192);
constexpr Color kTeal = RGB(0, 128, 128);
constexpr Color kLightBlue = RGB(85, 85, 255);

constexpr char kGothic[] = "ＭＳ ゴシック";
constexpr char kPGothic[] = "ＭＳ Ｐゴシック";

// Display cells of one character: its Shift-JIS length (two for what Shift-JIS lacks).
size_t CellWidth(const std::string& ch) { return ShiftJisWidth(ch).value_or(2); }

// Right-aligned in a field of `width` characters.
std::string Padded(int value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

void PlayPanels::DrawBevelFrame(int left, int right, int top, int bottom, Color first,
                                Color second) {
  c_.Line(left, bottom, left, top, first);
  c_.Line(left, top, right, top, first);
  c_.Line(right, top + 1, right, bottom, second);
  c_.Line(right, bottom, left, bottom, second);
}

void PlayPanels::Raised(int l, int t, int r, int b) { DrawBevelFrame(l, r, t, b, kWhite, kGrey); }
void PlayPanels::Sunken(int l, int t, int r, int b) { DrawBevelFrame(l, r, t, b, kGrey, kWhite); }

void PlayPanels::Blank(int x1, int y1, int x2, int y2, int src_y) {
  for (int x = x1; x <= x2; x += 10) {
    c_.CopyFrom(x, y1, std::min(10, x2 + 1 - x), y2 - y1 + 1, texture_, 0, src_y);
  }
}

void PlayPanels::DrawStatic() {
  // Question panel: two etched label boxes on grey.
  c_.FilledBox(0, 0, 547, 91, kLightGrey);
  c_.FilledBox(0, 0, 81, 83, kPaleGrey);
  c_.Box(4, 4, 83, 40, kWhite);
  c_.Box(3, 3, 82, 39, kGrey);
  c_.Box(4, 48, 83, 84, kWhite);
  c_.Box(3, 47, 82, 83, kGrey);
  Raised(0, 0, 551, 43);
  c_.Box(1, 1, 550, 42, kPaleGrey);
  c_.Box(2, 2, 549, 41, kPaleGrey);
  Sunken(86, 3, 548, 40);
  Raised(0, 44, 551, 87);
  c_.Box(1, 45, 550, 86, kPaleGrey);
  c_.Box(2, 46, 549, 85, kPaleGrey);
  Sunken(86, 47, 548, 84);
  c_.SetFont(kGothic, 12, true);
  DrawEmbossedText(c_, false, 9, 16, kBlack, kWhite, 1, "よ み 方");
  DrawEmbossedText(c_, false, 9, 59, kBlue, kWhite, 1, "つかい方");
  Raised(0, 88, 551, 479);
  c_.Box(1, 89, 550, 478, kPaleGrey);
  c_.Box(2, 90, 549, 477, kPaleGrey);
  Sunken(3, 91, 548, 476);

  // Side panel: texture, five bands, labels.
  for (int x = 552; x <= 632; x += 10) {
    c_.CopyFrom(x, 0, 10, 37, texture_, 0, 50);
    c_.CopyFrom(x, 37, 10, 62, texture_, 0, 40);
    c_.CopyFrom(x, 99, 10, 62, texture_, 0, 40);
    c_.CopyFrom(x, 161, 10, 100, texture_, 0, 30);
    c_.CopyFrom(x, 261, 10, 220, texture_, 0, 0);
  }
  const int bands[5][2] = {{0, 36}, {37, 98}, {99, 160}, {161, 260}, {261, 479}};
  for (const auto& b : bands) {
    Raised(552, b[0], 639, b[1]);
    Sunken(555, b[0] + 3, 636, b[1] - 3);
  }
  c_.SetFont(kGothic, 8, true);
  DrawEmbossedText(c_, true, 558, 41, kPurple, kWhite, 1, "High Score");
  c_.SetFont(kPGothic, 10, true);
  DrawEmbossedText(c_, true, 558, 4, kLightBlue, kWhite, 1, "Level");
  DrawEmbossedText(c_, true, 558, 165, kLightBlue, kWhite, 1, "Energy");
  DrawEmbossedText(c_, true, 558, 265, kLightBlue, kWhite, 1, "Control");
  c_.Line(562, 73, 628, 73, kWhite);
  c_.Line(562, 74, 628, 74, kMidGrey);
  c_.Line(562, 135, 628, 135, kWhite);
  c_.Line(562, 136, 628, 136, kMidGrey);

  // Energy bar, empty (red).
  Raised(562, 184, 628, 203);
  Sunken(564, 186, 626, 201);
  c_.FilledBox(565, 187, 625, 201, kRed);

  // Buttons and their labels.
  DrawButtonFace(ButtonLook::kNormal, 0);
  DrawButtonFace(ButtonLook::kLitLamp, 0);
  for (int i = 1; i < 5; ++i) DrawButtonFace(ButtonLook::kNormal, i);
  for (int i = 0; i < 5; ++i) {
    c_.FilledBox(kButtonLeft, kButtonTops[i] + 25, kButtonLeft + 63, kButtonTops[i] + 40, kGrey);
  }
  c_.SetFont(kPGothic, 9, false);
  const struct {
    int x, y;
    const char* text;
  } labels[] = {{577, 239, "スタ－ト"},
                {580, 312, "設　定"},
                {579, 360, "ヘルプ"},
                {569, 408, "⇒ メニュ－"},
                {580, 456, "おわる"}};
  for (const auto& l : labels) DrawEmbossedText(c_, false, l.x, l.y, kWhite, kDarkGrey, 1, l.text);
  c_.Changed();
}

void PlayPanels::DrawLevelNumber(int level) {
  Blank(597, 5, 626, 29, 55);
  Blank(627, 5, 631, 29, 55);
  c_.SetFont(kGothic, 20, true);
  DrawEmbossedText(c_, true, 602, 3, kBlue, kWhite, 1, Padded(level + 1, 2));
}

void PlayPanels::DrawName(const std::string& name, int y, Color face) {
  c_.SetFont(kGothic, 11, true);
  const int w = c_.TextWidth(name);
  const int x = static_cast<int>(std::lround((66 - w) / 2.0 + 562));
  DrawEmbossedText(c_, true, x, y, face, kWhite, 1, name);
}

// Values stand at x 567, four cells wide; a perfect level's 1000 fills the first cell, so each
// value's blanking starts there too, or a shorter value would keep the old first digit.
constexpr int kValueLeft = 567;

void PlayPanels::DrawScorePanel(int v, const PanelValues& values) {
  auto value = [&](int n, int y, Color face) {
    c_.SetFont(kGothic, 16, true);
    DrawEmbossedText(c_, true, kValueLeft, y, face, kWhite, 1, Padded(n, 4));
  };
  auto label = [&](const char* text) {
    c_.SetFont(kPGothic, 8, true);
    DrawEmbossedText(c_, true, 558, 103, v == -1 ? kGrey : kTeal, kWhite, 1, text);
  };
  switch (v) {
    case -2:
      Blank(kValueLeft, 52, 626, 71, 55);
      Blank(560, 77, 629, 94, 80);
      value(values.hi_score, 51, kPurple);
      DrawName(values.champ, 77, kPurple);
      break;
    case -1:
      Blank(557, 103, 626, 114, 44);
      Blank(kValueLeft, 114, 626, 133, 55);
      label("Your Best");
      value(values.player_best, 113, kGrey);
      DrawName(values.player, 139, kGrey);
      break;
    case 0:
      Blank(557, 103, 626, 114, 44);
      Blank(kValueLeft, 114, 621, 133, 55);
      label("Your Score");
      value(0, 113, kTeal);
      DrawName(values.player, 139, kTeal);
      break;
    default:
      Blank(kValueLeft, 114, 621, 133, 55);
      value(v, 113, kTeal);
      break;
  }
}

void PlayPanels::ClearQuestionPanel(bool with_bar) {
  if (with_bar) c_.FilledBox(565, 187, 625, 201, kRed);
  c_.FilledBox(90, 4, 547, 35, kLightGrey);
  c_.FilledBox(90, 48, 547, 79, kLightGrey);
}

void PlayPanels::ShowQuestion(const QuestionEntry& e) {
  c_.SetFont(kGothic, 16, true);
  DrawEmbossedText(c_, false, 90, 11, kBlack, kWhite, 1, e.Reading);
  DrawCells(90, 54, e.Sentence, kBlue);
  DrawCells(90, 54, e.Mask, kRed);
}

// The mask is aligned with the usage line by cells (a half-width character takes one, a
// full-width one two). The font's pixel advances are not exact halves of each other, so both
// lines are laid out cell by cell on one grid: each kana of the mask lands exactly on the
// line's own, red over blue. The mask's ideographic spaces draw nothing.
void PlayPanels::DrawCells(int x, int y, const std::string& text, Color face) {
  const double cell_px = c_.TextWidth("　") / 2.0;
  size_t cells = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceLength(text[i]);
    const std::string ch = text.substr(i, n);
    if (ch != "　") {
      const int px = static_cast<int>(std::lround(cells * cell_px));
      DrawEmbossedText(c_, false, x + px, y, face, kWhite, 1, ch);
    }
    cells += CellWidth(ch);
    i += n;
  }
}

void PlayPanels::FillEnergyBar(int x1, int x2, Color color) {
  c_.FilledBox(x1, 187, x2, 201, color);
}

void PlayPanels::DrawButtonFace(ButtonLook look, int button) {
  const int top = kButtonTops[button];
  switch (look) {
    case ButtonLook::kNormal:
      c_.CopyFrom(kButtonLeft, top, 64, 24, faces_, 0, 0);
      break;
    case ButtonLook::kPressed:
      c_.CopyFrom(kButtonLeft, top, 64, 24, faces_, 64, 0);
      break;
    case ButtonLook::kLitLamp:
      c_.CopyFrom(kButtonLeft + 10, top + 5, 40, 15, faces_, 74, 5);
      break;
  }
}

}  // namespace zbx
