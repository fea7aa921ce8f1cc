#include "game/ui/about_win.h"

#include "shell/draw/blit.h"
#include "shell/window/ui.h"

namespace zbx {

AboutWin::AboutWin(Ui& ui, Look look)
    : Window(ui, "AboutWin"), look_(std::move(look)), Image1(*this), OK_Sw(*this) {}

void AboutWin::OnLoad() {
  SetCaption("ズブリクス");
  SetSize(286, 220);
  CenterOnScreen();
  SetBackColor(0xC0C0C0);

  Image1.Move(6, 6, 36, 36);
  Image1.SetBorder(true);
  Surface face(36, 36, ToPixel(0xC0C0C0));
  Blit(face, 2, 2, look_.icon, look_.icon.bounds());
  Image1.SetPicture(face);

  OK_Sw.SetCaption("OK");
  OK_Sw.Move(200, 120, 50, 24);
  OK_Sw.SetFont("ＭＳ ゴシック", 13);
  OK_Sw.on_click = [this] {
    SetPointer(PointerShape::kHourglass);
    Refresh();
    Close();
  };
  OK_Sw.SetDefault(true);

  Canvas& c = canvas();
  c.SetFont("ＭＳ ゴシック", 10);
  c.DrawText(50, 10, "ズブリクス for Windows95", 0x000000);
  c.SetFont("ＭＳ ゴシック", 9);
  c.DrawText(120, 26, "Version 2.0", 0x000000);
  c.Line(20, 82, 262, 82, look_.shadow);
  c.Line(20, 83, 262, 83, look_.highlight);
}

void AboutWin::OnActivate() {
  SetPointer(PointerShape::kDefault);
  if (look_.on_activate) look_.on_activate();
  // Brought to the front once.
  SetTopMost(true);
  Refresh();
  SetTopMost(false);
}

void AboutWin::OnDeactivate() { Close(); }

void AboutWin::Close() {
  if (closing_) return;
  closing_ = true;
  Unload();
}

void AboutWin::DumpState(StateWriter& out) const { out.PutText("about.caption", caption()); }

}  // namespace zbx
