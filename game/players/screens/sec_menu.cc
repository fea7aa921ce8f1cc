#include "game/players/screens/sec_menu.h"

#include <algorithm>
#include <utility>

#include "game/players/player_screens.h"
#include "game/players/screens/main_menu.h"
#include "game/players/screens/select_backdrop.h"
#include "game/ui/embossed_text.h"
#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "game/ui/play_sound_effect.h"
#include "shell/display/key_codes.h"
#include "shell/picture/bmp_picture.h"
#include "shell/window/control_array.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr const char* kFont = "ＭＳ ゴシック";
constexpr Color kHolderGreen = 0x00FF00;
constexpr Color kHiScoreRed = 0x0000FF;

}  // namespace

SecMenuLayout SecMenuLayout::For(int level_num) {
  const int per_column = level_num / 2 + 1;
  if (level_num < 13) return {35, 65, 5, 20, 7, 350 / per_column, 374, 388};
  return {26, 55, 3, 6, 3, 382 / per_column, 398, 406};
}

Point SecMenuLayout::Plate(int level, int level_num) const {
  const int per_column = level_num / 2 + 1;
  if (level < per_column) return {50, d + level * h};
  return {350, d + h * (level - per_column)};
}

std::string SecMenu::FourDigits(int64_t score) {
  return RightChars("000" + std::to_string(score), 4);
}

SecMenu::SecMenu(Ui& ui, GameContext& ctx)
    : Window(ui, "SecMenu"),
      ctx_(ctx),
      panel_base_pic_(*this),
      play_sw_(MakeControlArray<CommandButton, 20>(*this)),
      hi_label_(MakeControlArray<Label, 20>(*this)),
      score_label_(MakeControlArray<Label, 21>(*this)),
      ret_sw_(*this),
      help_sw_(*this) {
  SetBorderStyle(BorderStyle::kFixed);
  panel_base_pic_.SetVisible(false);
  for (int i = 0; i < 20; ++i) {
    play_sw_[i].SetVisible(false);
    play_sw_[i].SetTabIndex(i);
    play_sw_[i].on_click = [this, i] { StartLevel(i); };
    hi_label_[i].SetCaption("Hi-Score");
    hi_label_[i].SetForeColor(kHiScoreRed);
  }
  for (int i = 0; i < 21; ++i) {
    score_label_[i].SetCaption("Score");
    score_label_[i].SetForeColor(colors::kBlack);
  }
  for (int i = 0; i < 20; ++i) {
    for (Label* l : {&hi_label_[i], &score_label_[i]}) {
      l->SetTransparent(true);
      l->SetAutoSize(true);
      l->SetVisible(false);
    }
  }
  score_label_[20].SetVisible(false);
  ret_sw_.SetCaption("もどる");
  ret_sw_.SetTabIndex(20);
  help_sw_.SetCaption("ヘルプ");
  help_sw_.SetTabIndex(21);
  ret_sw_.on_click = [this] {
    SetPointer(PointerShape::kHourglass);
    ctx_.PlaySoundEffect(kClickSound);
    ShowMainMenu(ctx_);
    Unload();
  };
  help_sw_.on_click = [this] {
    ctx_.PlaySoundEffect(kClickSound);
    ctx_.PressHelpKey();
  };
}

// Levels 0..19 at most, whatever the store says.
int SecMenu::LastLevel() const { return std::clamp<int>(ctx_.state().LevelNum, 0, 19); }

bool SecMenu::IsOpen(int level) const {
  return level <= ctx_.state().PlayerLevels[ctx_.state().CurrentPlayer];
}

void SecMenu::OnLoad() {
  SetHelpTopic(help_topics::kSelect);
  const GameState& s = ctx_.state();
  panel_base_pic_.SetPicture(LoadResourcePicture(pictures::kPanelGradient));
  Move(0, 0, 640, 480);
  CenterOnScreen();
  layout_ = SecMenuLayout::For(LastLevel());
  for (int i = 0; i <= LastLevel(); ++i) play_sw_[i].SetSize(90, layout_.button_height);
  help_sw_.SetFont(kFont, Pt(13.8));
  help_sw_.Move(29, layout_.g + 2, 93, layout_.m() + 3);
  ret_sw_.SetFont(kFont, Pt(13.8));
  ret_sw_.Move(511, help_sw_.top(), help_sw_.width(), help_sw_.height());
  canvas().SetPicture(LoadResourcePicture(pictures::kSelectTile));
  TileSelectBackground(canvas());
  DrawPanels();
  for (int i = 0; i <= LastLevel(); ++i) DrawLevel(i);
  SetCaption("【トライレベルの選択】　" + s.TitlePrefix + "．．．．プレーヤー（" +
             s.PlayerNames[s.CurrentPlayer] + "）");
}

void SecMenu::DrawPanels() {
  Canvas& c = canvas();
  const SecMenuLayout& L = layout_;
  const Surface& base = panel_base_pic_.canvas().surface();
  const int o = L.g - 9;
  c.draw_width = 3;
  FilledBoxWithPen(c, L.e + 20, L.e + o, L.e + 613, L.f + o + L.e, kPanelShadow);
  c.Box(20, o, 613, L.f + o, kPanelEdge);
  c.draw_width = 1;
  c.Box(19, o - 1, 614, L.f + o + 1, colors::kBlack);
  CopyPanelStrips(c, base, 100, L.f - 3, 59, 22, o + 2);

  const int t = L.f + L.g - 17;
  c.Line(131, t, 131, L.g, colors::kBlack);
  c.Line(131, L.g, 503, L.g, colors::kBlack);
  c.Line(503, L.g, 503, t, colors::kWhite);
  c.Line(503, t, 132, t, colors::kWhite);
  CopyPanelStrips(c, base, 250, L.f - 18, 37, 132, L.g + 1);

  c.SetFont(kFont, Pt(15), true);
  if (ctx_.state().CurrentGrade > 2) {
    DrawEmbossedText(c, true, 160, L.prompt_top, kPromptBlue, colors::kWhite, 1,
                     "スタートレベルを選択して下さい");
  } else {
    DrawEmbossedText(c, true, 148, L.prompt_top, kPromptBlue, colors::kWhite, 1,
                     "スタートレベルをえらんでください");
  }
}

void SecMenu::DrawLevel(int i) {
  Canvas& c = canvas();
  const GameState& s = ctx_.state();
  const SecMenuLayout& L = layout_;
  const Point p = L.Plate(i, LastLevel());
  const int A = p.x, w = p.y, m = L.m(), e = L.e;
  const Surface& base = panel_base_pic_.canvas().surface();
  play_sw_[i].SetSize(90, play_sw_[i].height());
  c.draw_width = 3;
  FilledBoxWithPen(c, e + A, e + w, A + e + 250, m + w + e, kPanelShadow);
  CopyPanelStrips(c, base, 100, m - 3, 24, A + 2, w + 2);
  c.CopyFrom(A + 242, w + 2, 7, m - 3, base, 0, 100);
  play_sw_[i].SetFont(kFont, Pt(12));
  play_sw_[i].Move(A + 10, w + 4);
  play_sw_[i].SetCaption("レベル " + std::to_string(i + 1));
  if (!IsOpen(i)) play_sw_[i].SetEnabled(false);
  hi_label_[i].SetFont(kFont, Pt(9.75));
  hi_label_[i].Move(A + 120, L.c + w);
  hi_label_[i].SetCaption("Hi-Score   " + FourDigits(s.HiScores[i]));
  score_label_[i].SetFont(kFont, Pt(9.75));
  score_label_[i].Move(A + 120, L.c + w + 13);
  score_label_[i].SetCaption("Your Best  " + FourDigits(s.PlayerScores[s.CurrentPlayer][i]));
  const bool holder = s.HiScores[i] != 0 && s.PlayerScores[s.CurrentPlayer][i] == s.HiScores[i];
  c.draw_width = 3;
  c.Box(A, w, A + 250, m + w, holder ? kHolderGreen : kPanelEdge);
  c.draw_width = 1;
  c.Box(A - 1, w - 1, A + 251, m + w + 1, colors::kBlack);
}

void SecMenu::OnActivate() {
  if (std::exchange(activated_, true)) return;
  for (int i = 0; i <= LastLevel(); ++i) {
    play_sw_[i].SetVisible(true);
    hi_label_[i].SetVisible(true);
    score_label_[i].SetVisible(true);
  }
  SetFocus(&play_sw_[0]);
  SetPointer(PointerShape::kDefault);
}

void SecMenu::StartLevel(int level) {
  ctx_.PlaySoundEffect(kClickSound);
  if (!IsOpen(level)) return;
  SetPointer(PointerShape::kHourglass);
  ctx_.state().CurrentLevel = static_cast<int16_t>(level);
  ctx_.ShowPlayRoom();
  Unload();
}

void SecMenu::OnMouseMove(const MouseEvent&) {
  if (top() != 0 || left() != 0) Move(0, 0);
}

void SecMenu::DumpState(StateWriter& out) const {
  std::string open;
  for (int i = 0; i <= LastLevel(); ++i) open += play_sw_[i].enabled() ? '1' : '0';
  out.Put("SecMenu.PlaySw", open);
}

void ShowSecMenu(GameContext& ctx) { ctx.ui().Open<SecMenu>(ctx)->Show(); }

}  // namespace zbx
