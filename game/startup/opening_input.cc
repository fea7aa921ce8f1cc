// The opening screen's mouse, keyboard, activation and commands.
#include "game/startup/opening.h"
#include "game/ui/about_win.h"
#include "game/ui/game_resources.h"
#include "game/ui/play_sound_effect.h"
#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/picture/bmp_picture.h"
#include "shell/window/ui.h"

namespace zbx {

namespace {

bool Inside(const Control& c, const MouseEvent& e) {
  return e.x >= 0 && e.y >= 0 && e.x < c.width() && e.y < c.height();
}

bool LeftHeld(const MouseEvent& e) { return (e.button & kLeftButton) != 0; }

}  // namespace

void Opening::WireButtons() {
  for (int i = 0; i < 6; ++i) {
    ImageControl& sw = GakunenSw[static_cast<size_t>(i)];
    const Rect r = ButtonRect(kGradeRow, i);
    sw.Move(r.x, r.y, r.width, r.height);
    ImageControl& ball = grade_balls_[static_cast<size_t>(i)];
    ball.Move(r.x, PanelTop + 30, 64, 64);
    for (ImageControl* hit : {&sw, &ball}) {
      hit->on_mouse_down = [this, i](const MouseEvent&) { GradeDown(i); };
      hit->on_mouse_move = [this, i, hit](const MouseEvent& e) { GradeMove(i, *hit, e); };
      hit->on_mouse_up = [this, i, hit](const MouseEvent& e) { GradeUp(i, *hit, e); };
    }
  }
  for (int i = 0; i < 2; ++i) {
    ImageControl& sw = MainSw[static_cast<size_t>(i)];
    const Rect r = ButtonRect(kMainRow, i);
    sw.Move(r.x, r.y, r.width, r.height);
    sw.on_mouse_down = [this, i](const MouseEvent&) { MainDown(i); };
    sw.on_mouse_move = [this, i](const MouseEvent& e) { MainMove(i, e); };
    sw.on_mouse_up = [this, i](const MouseEvent& e) { MainUp(i, e); };
  }
  for (int i = 0; i < 3; ++i) {
    ImageControl& sw = ComSw[static_cast<size_t>(i)];
    const Rect r = ButtonRect(kCommandRow, i);
    sw.Move(r.x, r.y, r.width, r.height);
    sw.on_mouse_down = [this, i](const MouseEvent&) { ComDown(i); };
    sw.on_mouse_move = [this, i](const MouseEvent& e) { ComMove(i, e); };
    sw.on_mouse_up = [this, i](const MouseEvent& e) { ComUp(i, e); };
  }
}

// ---------------------------------------------------------------- main buttons

void Opening::MainDown(int i) {
  game_.PlaySoundEffect(kClickSound);
  if (gs_.FocusRow == kMainRow) {
    DrawButtonState(kMainRow, kMarkerOff, 1 - i);
  } else {
    DrawButtonState(gs_.FocusRow, kMarkerOff, RowSelection[gs_.FocusRow]);
  }
  DrawButtonState(kMainRow, kPressed, i);
  DrawButtonState(kMainRow, kMarkerOn, i);
  Refresh();
}

void Opening::MainMove(int i, const MouseEvent& e) {
  if (!LeftHeld(e)) return;
  DrawButtonState(kMainRow, Inside(MainSw[static_cast<size_t>(i)], e) ? kPressed : kRaised, i);
}

void Opening::MainUp(int i, const MouseEvent& e) {
  gs_.FocusRow = kMainRow;
  DrawButtonState(kMainRow, kRaised, i);
  RowSelection[kMainRow] = static_cast<int16_t>(i);
  if (Inside(MainSw[static_cast<size_t>(i)], e)) StartMainAction();
}

// ---------------------------------------------------------------- command buttons

void Opening::ComDown(int i) {
  game_.PlaySoundEffect(kClickSound);
  if (gs_.FocusRow == kCommandRow) {
    if (RowSelection[kCommandRow] != i) {
      DrawButtonState(kCommandRow, kRaised, RowSelection[kCommandRow]);
      DrawButtonState(kCommandRow, kMarkerOff, RowSelection[kCommandRow]);
    }
  } else {
    DrawButtonState(gs_.FocusRow, kMarkerOff, RowSelection[gs_.FocusRow]);
  }
  DrawButtonState(kCommandRow, kPressed, i);
  DrawButtonState(kCommandRow, kMarkerOn, i);
}

void Opening::ComMove(int i, const MouseEvent& e) {
  if (!LeftHeld(e)) return;
  DrawButtonState(kCommandRow, Inside(ComSw[static_cast<size_t>(i)], e) ? kPressed : kRaised, i);
}

void Opening::ComUp(int i, const MouseEvent& e) {
  gs_.FocusRow = kCommandRow;
  DrawButtonState(kCommandRow, kRaised, i);
  RowSelection[kCommandRow] = static_cast<int16_t>(i);
  if (Inside(ComSw[static_cast<size_t>(i)], e)) RunCommand();
  SetPointer(PointerShape::kDefault);
}

// ---------------------------------------------------------------- grade buttons

bool Opening::GradeUsable(int i) const { return gs_.GradeInstalled[static_cast<size_t>(i)] != 0; }

bool Opening::GradeIsCurrent(int i) const {
  return gs_.FocusRow == kGradeRow && RowSelection[kGradeRow] == i && gs_.CurrentGrade == i + 1;
}

void Opening::GradeDown(int i) {
  if (!GradeUsable(i)) return;
  game_.PlaySoundEffect(kClickSound);
  if (gs_.FocusRow != kGradeRow || RowSelection[kGradeRow] != i)
    DrawButtonState(gs_.FocusRow, kMarkerOff, RowSelection[gs_.FocusRow]);
  if (!GradeIsCurrent(i)) DrawButtonState(kGradeRow, kPressed, i);
}

void Opening::GradeMove(int i, const Control& hit, const MouseEvent& e) {
  if (!GradeUsable(i) || !LeftHeld(e) || GradeIsCurrent(i)) return;
  if (Inside(hit, e)) {
    DrawButtonState(kGradeRow, kPressed, i);
  } else {
    DrawButtonState(kGradeRow, kRaised, i);
    DrawButtonState(kGradeRow, kMarkerOn, i);
  }
}

void Opening::GradeUp(int i, const Control& hit, const MouseEvent& e) {
  if (!GradeUsable(i)) return;
  if (!GradeIsCurrent(i)) {
    if (Inside(hit, e)) ChooseGrade(i);
    DrawButtonState(kGradeRow, kRaised, i);
    DrawButtonState(kGradeRow, kMarkerOn, i);
    DrawButtonState(kMainRow, kMarkerOff, 0);
    DrawButtonState(kMainRow, kMarkerOff, 1);
  }
  RowSelection[kGradeRow] = static_cast<int16_t>(i);
  gs_.FocusRow = kGradeRow;
}

void Opening::ChooseGrade(int index) {
  SelectGrade(index);
  if (gs_.CurrentGrade >= 1 && gs_.CurrentGrade <= kGradeCount) DrawEmblem(gs_.CurrentGrade - 1, 0);
  DrawEmblem(index, 64);
  gs_.CurrentGrade = static_cast<int16_t>(index + 1);
  LoadGradeSettings();
}

// ---------------------------------------------------------------- keyboard

void Opening::OnKeyDown(KeyEvent& e) {
  const int mods = e.shift & (kShiftBit | kCtrlBit | kAltBit);
  switch (e.key_code) {
    case kKeyTab:
      if (mods == 0) MoveFocus(static_cast<int16_t>((gs_.FocusRow + 1) % 3));
      if (mods == kShiftBit) MoveFocus(static_cast<int16_t>((gs_.FocusRow + 2) % 3));
      e.key_code = 0;
      break;
    case kKeyLeft:
      MoveMarker(-1);
      e.key_code = 0;
      break;
    case kKeyRight:
      MoveMarker(1);
      e.key_code = 0;
      break;
    case kKeyReturn:
      e.key_code = 0;
      PressEnter();
      break;
    default:
      break;
  }
}

void Opening::MoveFocus(int16_t row) {
  DrawButtonState(gs_.FocusRow, kMarkerOff, RowSelection[gs_.FocusRow]);
  gs_.FocusRow = row;
  DrawButtonState(gs_.FocusRow, kMarkerOn, RowSelection[gs_.FocusRow]);
}

void Opening::MoveMarker(int direction) {
  const int row = gs_.FocusRow;
  const int old = RowSelection[row];
  int next = old;
  if (row == kMainRow) {
    if (!MainSw[0].enabled()) return;
    next = 1 - old;
  } else if (row == kCommandRow) {
    next = (old + direction + 3) % 3;
  } else {
    if (gs_.InstalledGradeCount < 2) return;
    for (int step = 0; step < kGradeCount; ++step) {
      next = (next + direction + kGradeCount) % kGradeCount;
      if (GradeUsable(next)) break;
    }
  }
  DrawButtonState(row, kMarkerOff, old);
  DrawButtonState(row, kMarkerOn, next);
  RowSelection[row] = static_cast<int16_t>(next);
}

void Opening::PressEnter() {
  const int row = gs_.FocusRow;
  DrawButtonState(row, kPressed, RowSelection[row]);
  SetPointer(PointerShape::kHourglass);
  game_.PlaySoundEffect(kClickSound);
  if (row == kMainRow) {
    StartMainAction();
  } else if (row == kCommandRow) {
    RunCommand();
  } else {
    const int i = RowSelection[kGradeRow];
    ChooseGrade(i);
    DrawButtonState(kGradeRow, kRaised, i);
    DrawButtonState(kGradeRow, kMarkerOn, i);
    DrawButtonState(kMainRow, kMarkerOff, 0);
    DrawButtonState(kMainRow, kMarkerOff, 1);
    SetPointer(PointerShape::kDefault);
  }
}

// ---------------------------------------------------------------- actions

void Opening::StartMainAction() {
  SetPointer(PointerShape::kHourglass);
  Timer1.SetEnabled(false);
  ui().DoEvents();
  if (RowSelection[gs_.FocusRow] == 0) {
    game_.ShowMainMenu();
  } else if (RowSelection[gs_.FocusRow] == 1) {
    game_.ShowNameInput();
  }
}

void Opening::RunCommand() {
  SetPointer(PointerShape::kHourglass);
  Refresh();
  switch (RowSelection[gs_.FocusRow]) {
    case 0:
      SetPointer(PointerShape::kDefault);
      DrawButtonState(kCommandRow, kRaised, 0);
      Refresh();
      game_.PressHelpKey();
      break;
    case 1: {
      AboutWin::Look look;
      look.icon = LoadResourcePicture(pictures::kAboutIcon);
      look.shadow = gs_.ShadowColor;
      look.highlight = gs_.HighlightColor;
      look.on_activate = [this] { DrawButtonState(gs_.FocusRow, kRaised, 1); };
      ui().Open<AboutWin>(std::move(look))->Show(ShowMode::kModal);
      break;
    }
    case 2:
      SetPointer(PointerShape::kDefault);
      Refresh();
      ShutDown();
  }
}

// ---------------------------------------------------------------- window events

void Opening::OnActivate() {
  if (loading_) {
    activate_pending_ = true;
    return;
  }
  Activated();
}

void Opening::Activated() {
  DrawButtonState(gs_.FocusRow, kRaised, RowSelection[gs_.FocusRow]);
  LoadGradeSettings();
  Timer1.SetEnabled(true);
  SetPointer(PointerShape::kDefault);
}

void Opening::OnGotFocus() { SetPointer(PointerShape::kDefault); }

void Opening::OnMouseMove(const MouseEvent& e) {
  if (top() != 0 || left() != 0) Move(0, 0);
}

}  // namespace zbx
