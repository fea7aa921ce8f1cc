#include "game/players/screens/main_menu.h"

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>

#include "game/players/player_screens.h"
#include "game/players/screens/sec_menu.h"
#include "game/players/screens/select_backdrop.h"
#include "game/ui/embossed_text.h"
#include "game/ui/game_resources.h"
#include "game/ui/help_topics.h"
#include "game/ui/play_sound_effect.h"
#include "shell/display/key_codes.h"
#include "shell/picture/bmp_picture.h"
#include "shell/window/transcript_quote.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr const char* kFont = "ＭＳ ゴシック";

// Rounds to the nearest integer, halves to even.
int RoundHalfEven(double v) {
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(old);
  return static_cast<int>(r);
}

}  // namespace

MainMenu::MainMenu(Ui& ui, GameContext& ctx)
    : Window(ui, "MainMenu"),
      ctx_(ctx),
      panel_base_pic_(*this),
      name_sw_{CommandButton(*this), CommandButton(*this), CommandButton(*this),
               CommandButton(*this), CommandButton(*this), CommandButton(*this),
               CommandButton(*this), CommandButton(*this), CommandButton(*this),
               CommandButton(*this)},
      ret_sw_(*this),
      help_sw_(*this) {
  SetBorderStyle(BorderStyle::kFixed);
  panel_base_pic_.SetVisible(false);
  for (int i = 0; i < 10; ++i) {
    CommandButton& b = name_sw_[i];
    b.SetCaption("未登録");
    b.SetFont(kFont, 12);
    b.SetEnabled(false);
    b.SetVisible(false);
    b.SetTabIndex(i);
    b.on_click = [this, i] { ChoosePlayer(i); };
  }
  ret_sw_.SetCaption("もどる");
  ret_sw_.SetVisible(false);
  ret_sw_.SetTabIndex(10);
  help_sw_.SetCaption("ヘルプ");
  help_sw_.SetVisible(false);
  help_sw_.SetTabIndex(11);
  ret_sw_.on_click = [this] {
    ctx_.PlaySoundEffect(kClickSound);
    SetPointer(PointerShape::kHourglass);
    Unload();
  };
  help_sw_.on_click = [this] {
    ctx_.PlaySoundEffect(kClickSound);
    ctx_.PressHelpKey();
  };
}

Point MainMenu::PanelOrigin(int slot, int client_width) {
  if (slot < 5) return {RoundHalfEven(client_width / 4.0 - 116.5 + 10), 20 + 65 * slot};
  return {RoundHalfEven(client_width / 4.0 * 3 - 116.5 - 10), 65 * slot - 305};
}

std::string MainMenu::LevelCaption(int32_t levels) {
  const std::string digits = std::to_string(levels < 0 ? -int64_t{levels} : int64_t{levels});
  return "レベル " + RightChars((levels < 0 ? "-" : " ") + digits, 2);
}

void MainMenu::OnLoad() {
  SetHelpTopic(help_topics::kSelect);
  if (Window* play = ui().Find("PlayRoom")) play->Unload();
  panel_base_pic_.SetPicture(LoadResourcePicture(pictures::kPanelGradient));
  Move(0, 0, 640, 480);
  CenterOnScreen();
  canvas().SetPicture(LoadResourcePicture(pictures::kSelectTile));
  TileSelectBackground(canvas());
  DrawBottomPanel();
  for (int i = 0; i < 10; ++i) DrawSlot(i);
  DrawMessagePlate();
  PlaceButtons();
  SetCaption("【プレーヤーの選択】　" + ctx_.state().TitlePrefix);
  Refresh();
}

void MainMenu::DrawBottomPanel() {
  Canvas& c = canvas();
  c.draw_width = 3;
  FilledBoxWithPen(c, 25, 370, 618, 435, kPanelShadow);
  c.Box(20, 365, 613, 430, kPanelEdge);
  c.draw_width = 1;
  c.Box(19, 364, 614, 431, colors::kBlack);
  CopyPanelStrips(c, panel_base_pic_.canvas().surface(), 100, 62, 59, 22, 367);
}

void MainMenu::DrawSlot(int i) {
  Canvas& c = canvas();
  const Point o = PanelOrigin(i, client_width());
  c.draw_width = 3;
  FilledBoxWithPen(c, o.x + 5, o.y + 5, o.x + 238, o.y + 60, kPanelShadow);
  c.Box(o.x, o.y, o.x + 233, o.y + 55, kPanelEdge);
  c.draw_width = 1;
  c.Box(o.x - 1, o.y - 1, o.x + 234, o.y + 56, colors::kBlack);
  name_sw_[i].Move(o.x + 10, o.y + 12, 90, 33);
  c.SetFont(kFont, Pt(16), true);
  const Surface& base = panel_base_pic_.canvas().surface();
  if (ctx_.state().PlayerNames[i].empty()) {
    name_sw_[i].SetEnabled(false);
    CopyPanelStrips(c, base, 250, 52, 23, o.x + 2, o.y + 2);
    return;
  }
  CopyPanelStrips(c, base, 100, 52, 23, o.x + 2, o.y + 2);
  name_sw_[i].SetEnabled(true);
  name_sw_[i].SetCaption(ctx_.state().PlayerNames[i]);
  name_sw_[i].SetFont(kFont, Pt(12));
  DrawEmbossedText(c, true, o.x + 110, o.y + 16, colors::kBlack, colors::kWhite, 1,
                   LevelCaption(ctx_.state().PlayerLevels[i]));
}

void MainMenu::DrawMessagePlate() {
  Canvas& c = canvas();
  c.Line(131, 422, 131, 374, colors::kBlack);
  c.Line(131, 374, 503, 374, colors::kBlack);
  c.Line(503, 374, 503, 422, colors::kWhite);
  c.Line(503, 422, 132, 422, colors::kWhite);
  CopyPanelStrips(c, panel_base_pic_.canvas().surface(), 250, 47, 37, 132, 375);
  c.SetFont(kFont, Pt(15), true);
  DrawEmbossedText(c, true, 170, 388, kPromptBlue, colors::kWhite, 1,
                   ctx_.state().CurrentGrade > 2 ? "プレーヤーを選択してください"
                                                 : "プレーヤーをえらんでください");
}

void MainMenu::PlaceButtons() {
  help_sw_.SetFont(kFont, Pt(13.8));
  help_sw_.Move(29, 376, 93, 45);
  ret_sw_.SetFont(kFont, Pt(13.8));
  ret_sw_.Move(511, help_sw_.top(), 93, 45);
}

void MainMenu::OnActivate() {
  if (std::exchange(activated_, true)) return;
  ctx_.platform().desktop().SetPointerPos(170, 50);
  SetPointer(PointerShape::kDefault);
  help_sw_.SetVisible(true);
  ret_sw_.SetVisible(true);
  for (CommandButton& b : name_sw_) b.SetVisible(true);
  SetFocus(&name_sw_[0]);
}

void MainMenu::ChoosePlayer(int slot) {
  ctx_.PlaySoundEffect(kClickSound);
  if (name_sw_[slot].caption().empty()) return;
  SetPointer(PointerShape::kHourglass);
  ctx_.state().CurrentPlayer = static_cast<int16_t>(slot);
  ShowSecMenu(ctx_);
  Unload();
}

void MainMenu::OnMouseMove(const MouseEvent&) {
  if (top() != 0 || left() != 0) Move(0, 0);
}

void MainMenu::DumpState(StateWriter& out) const {
  for (int i = 0; i < 10; ++i)
    out.Put("MainMenu.NameSw" + std::to_string(i),
            (name_sw_[i].enabled() ? "enabled " : "disabled ") +
                QuoteForTranscript(name_sw_[i].caption()));
}

void ShowMainMenu(GameContext& ctx) { ctx.ui().Open<MainMenu>(ctx)->Show(); }

}  // namespace zbx
