#include "game/players/screens/config_win.h"

#include <string>
#include <utility>

#include "game/players/grade_registry.h"
#include "game/players/player_screens.h"
#include "game/players/registry_changes.h"
#include "game/ui/help_topics.h"
#include "game/ui/play_sound_effect.h"
#include "shell/display/key_codes.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr const char* kFont = "ＭＳ Ｐゴシック";
constexpr const char* kCaptions[2] = {"漢字移動速度(&S)  (", "最終文字移動速度(&L)  ("};

struct BarSetup {
  int min;  // the left end, "SLOW": the larger interval
  int max;
  int small_change;
  int large_change;
  int form_value;
  int default_value;  // shown when the key is absent
};
constexpr BarSetup kBars[2] = {
    {3000, 500, 100, 50, 1500, 2000},
    {2000, 300, 100, 10, 800, 800},
};

}  // namespace

ConfigWin::ConfigWin(Ui& ui, GameContext& ctx)
    : Window(ui, "ConfigWin"),
      ctx_(ctx),
      frame_{Frame(*this), Frame(*this)},
      speed_bar_{ScrollBar(*this), ScrollBar(*this)},
      label_{Label(*this), Label(*this), Label(*this), Label(*this)},
      sw_{CommandButton(*this), CommandButton(*this), CommandButton(*this)} {
  SetBorderStyle(BorderStyle::kFixed);
  for (int i = 0; i < 2; ++i) {
    const BarSetup& b = kBars[i];
    frame_[i].Add(speed_bar_[i]);
    frame_[i].Add(label_[2 * i]);
    frame_[i].Add(label_[2 * i + 1]);
    speed_bar_[i].SetRange(b.min, b.max);
    speed_bar_[i].SetSmallChange(b.small_change);
    speed_bar_[i].SetLargeChange(b.large_change);
    speed_bar_[i].SetValue(b.form_value);
    label_[2 * i].SetCaption("SLOW");
    label_[2 * i + 1].SetCaption("FAST");
  }
  for (Label& l : label_) {
    l.SetTransparent(true);
    l.SetAutoSize(true);
  }
  sw_[0].SetCaption("OK");
  sw_[0].SetDefault(true);
  sw_[1].SetCaption("ｷｬﾝｾﾙ");
  sw_[1].SetCancel(true);
  sw_[2].SetCaption("ヘルプ(&H)");
  // Tab order: the buttons first, then the scroll bars.
  for (int i = 0; i < 3; ++i) sw_[i].SetTabIndex(i);
  speed_bar_[0].SetTabIndex(3);
  speed_bar_[1].SetTabIndex(4);
  sw_[0].on_click = [this] { Confirm(); };
  sw_[1].on_click = [this] { Cancel(); };
  sw_[2].on_click = [this] { Help(); };
}

void ConfigWin::OnLoad() {
  SetHelpTopic(help_topics::kSpeed);
  SetSize(440, 250);
  CenterOnScreen();
  SetCaption("移動速度の設定");
  const FontDesc frame_font{kFont, 10 * ctx_.state().FontScale, false, false};
  for (int i = 0; i < 2; ++i) {
    frame_[i].SetFont(frame_font);
    frame_[i].Move(10, i == 0 ? 20 : 125, 300, 85);
    frame_[i].SetCaption(kCaptions[i] + std::to_string(speed_bar_[i].value()) + ")");
  }
  for (int i = 0; i < 4; ++i) {
    label_[i].SetFont(frame_font);
    label_[i].Move(i % 2 == 0 ? 20 : 250, 30);
  }
  for (ScrollBar& bar : speed_bar_) bar.Move(35, 50, 230, 20);
  const int tops[3] = {frame_[0].top() + 6, frame_[0].top() + 6 + 50, frame_[1].top() + 6};
  for (int i = 0; i < 3; ++i) {
    sw_[i].Move(330, tops[i], 86, 28);
    sw_[i].SetFont(kFont, 11 * ctx_.state().FontScale);
  }
  GradeRegistry registry(ctx_.settings(), ctx_.state().GradeSection);
  const int stored[2] = {registry.Speed(), registry.HiSpeed(kBars[1].default_value)};
  for (int i = 0; i < 2; ++i) {
    speed_bar_[i].on_change = [this, i] { SpeedChanged(i); };
    // A value outside the bar's range goes to its nearer end.
    speed_bar_[i].SetValue(stored[i]);
  }
  SetPointer(PointerShape::kDefault);
}

void ConfigWin::SpeedChanged(int i) {
  ScrollBar& bar = speed_bar_[i];
  bar.SetValue(bar.value() / 100 * 100);
  frame_[i].SetCaption(kCaptions[i] + std::to_string(bar.value()) + ")");
}

void ConfigWin::OnActivate() {
  if (std::exchange(activated_, true)) return;
  SetPointer(PointerShape::kDefault);
  for (Frame& f : frame_) f.SetPointer(PointerShape::kDefault);
  Refresh();
  SetFocus(&sw_[0]);
  SetTopMost(true);
  Refresh();
  SetTopMost(false);
}

void ConfigWin::Confirm() {
  SetPointer(PointerShape::kHourglass);
  Refresh();
  GameState& s = ctx_.state();
  s.KanjiInterval = speed_bar_[0].value();
  s.LastKanjiInterval = speed_bar_[1].value();
  StoreSpeeds(ctx_.settings(), s.GradeSection, s.KanjiInterval, s.LastKanjiInterval);
  Unload();
}

void ConfigWin::Cancel() {
  SetPointer(PointerShape::kHourglass);
  Refresh();
  Unload();
}

void ConfigWin::Help() {
  ctx_.PlaySoundEffect(kClickSound);
  ctx_.PressHelpKey();
}

void ConfigWin::DumpState(StateWriter& out) const {
  out.Put("ConfigWin.Speed", speed_bar_[0].value());
  out.Put("ConfigWin.HiSpeed", speed_bar_[1].value());
}

void ShowConfigWin(GameContext& ctx) { ctx.ui().Open<ConfigWin>(ctx)->Show(ShowMode::kModal); }

}  // namespace zbx
