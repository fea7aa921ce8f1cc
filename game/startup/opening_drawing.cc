// The opening screen's looks: the screen drawn at start, button looks, title and animation.
#include "game/startup/opening.h"
#include "game/ui/embossed_text.h"

namespace zbx {

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kGrey = 0x808080;
constexpr Color kDarkGrey = 0x404040;
constexpr Color kPaleGrey = 0xA2A2A2;
constexpr Color kLightCyan = 0xFFFF80;
constexpr Color kGreen = 0x00FF00;
constexpr Color kRed = 0x0000FF;
constexpr Color kYellow = 0x00FFFF;
constexpr Color kBlue = 0xFF0000;

// Where the grey marble lies in ShugoPic.
constexpr int kMarbleX = 128;

constexpr const char* kMainCaptions[] = {"ゲームのつづき", "なまえのとうろく"};
constexpr Point kMainCaptionAt[] = {{30, 19}, {20, 19}};
constexpr const char* kCommandCaptions[] = {"ヘルプ", "ﾊﾞｰｼﾞｮﾝ情報", "おわる"};
constexpr Point kCommandCaptionAt[] = {{32, 13}, {8, 13}, {32, 13}};
constexpr int kCommandLeft[] = {16, 280, 412};

}  // namespace

Rect Opening::ButtonRect(int row, int index) const {
  switch (row) {
    case kMainRow:
      return {PanelLeft + (index == 0 ? 40 : 295), PanelTop + 148, 220, 60};
    case kCommandRow:
      return {PanelLeft + kCommandLeft[index], CommandPanelTop + 14, 124, 40};
    default:
      return {PanelLeft + 27 + 87 * index, PanelTop + 100, 64, 24};
  }
}

void Opening::DrawButtonState(int row, int look, int index) {
  const int count = row == kMainRow ? 2 : row == kCommandRow ? 3 : 6;
  if (row < kMainRow || row > kGradeRow || index < 0 || index >= count) return;
  Canvas& c = canvas();
  c.draw_width = 1;
  const Rect b = ButtonRect(row, index);
  const int l = b.x, t = b.y, r = b.right(), bt = b.bottom();
  if (row == kMainRow) {
    switch (look) {
      case kRaised:
        c.Box(l + 1, t + 1, r - 2, bt - 2, kGrey);
        c.Line(l + 1, bt - 2, l + 1, t + 1, kWhite);
        c.Line(l + 1, t + 1, r - 2, t + 1, kWhite);
        break;
      case kPressed:
        c.Box(l + 1, t + 1, r - 2, bt - 2, kWhite);
        c.Line(l + 1, bt - 3, l + 1, t + 1, kGrey);
        c.Line(l + 1, t + 1, r - 1, t + 1, kGrey);
        break;
      case kMarkerOff:
      case kMarkerOn:
        c.FilledBox(l + 6, t + 6, l + 14, t + 14, look == kMarkerOn ? kGreen : kWhite);
        break;
    }
  } else if (row == kCommandRow) {
    switch (look) {
      case kRaised:
      case kPressed: {
        const Color light = look == kRaised ? kWhite : kGrey;
        const Color shade = look == kRaised ? kGrey : kWhite;
        c.Box(l, t, r - 1, bt - 1, kBlack);
        c.Line(l + 1, bt - 2, l + 1, t + 1, light);
        c.Line(l + 1, t + 1, r - 1, t + 1, light);
        c.Line(r - 2, t + 2, r - 2, bt - 2, shade);
        c.Line(r - 2, bt - 2, l + 2, bt - 2, shade);
        break;
      }
      case kMarkerOff:
      case kMarkerOn:
        c.FilledBox(l + 4, t + 4, l + 8, t + 8, look == kMarkerOn ? kGreen : kWhite);
        break;
    }
  } else {
    const Canvas& faces = ShugoPic.canvas();
    switch (look) {
      case kRaised:
      case kMarkerOff:
        c.CopyFrom(l, t, 64, 24, faces, 0, 0);
        break;
      case kPressed:
        c.CopyFrom(l, t, 64, 24, faces, 64, 0);
        break;
      case kMarkerOn:
        c.CopyFrom(l + 10, t + 5, 40, 15, faces, 74, 5);
        break;
    }
  }
}

void Opening::DrawScreen() {
  DrawBackground();
  DrawPanel(PanelTop, PanelHeight);
  DrawPanel(CommandPanelTop, CommandPanelHeight);
  FillPanel(PanelTop + 2, PanelHeight - 3, 50, 0, 54);
  FillPanel(CommandPanelTop + 2, CommandPanelHeight - 3, 200, 0, 54);
  for (int i = 0; i < 6; ++i) DrawButtonState(kGradeRow, kRaised, i);
  DrawGradeFrame();
  for (int i = 0; i < 2; ++i) DrawMainButton(i);
  DrawTitle();
  for (int i = 0; i < 3; ++i) DrawCommandButton(i);
  SpriteX = 20;
  SpriteY = 40;
  SaveSpriteBackground();
}

void Opening::DrawBackground() {
  Canvas& c = canvas();
  c.SetPicture(form_picture_);
  c.Cls();
  for (int y = 0; y < 600; y += 100)
    for (int x = 0; x < 800; x += 100)
      if (x != 0 || y != 0) c.CopyFrom(x, y, 100, 100, c, 0, 0);
}

void Opening::DrawPanel(int top, int height) {
  Canvas& c = canvas();
  c.draw_width = 3;
  c.FilledBox(PanelLeft + 5, top + 5, PanelLeft + PanelWidth + 5, top + height + 5, kPaleGrey);
  c.Box(PanelLeft, top, PanelLeft + PanelWidth, top + height, kLightCyan);
  c.draw_width = 1;
  c.Box(PanelLeft - 1, top - 1, PanelLeft + PanelWidth + 1, top + height + 1, kBlack);
}

void Opening::FillPanel(int top, int height, int source_y, int first_strip, int last_strip) {
  for (int i = first_strip; i <= last_strip; ++i)
    canvas().CopyFrom(PanelLeft + 10 * i + 2, top, 10, height, PanelBasePic.canvas(), 0, source_y);
}

void Opening::DrawGradeFrame() {
  Canvas& c = canvas();
  c.draw_width = 1;
  c.Box(PanelLeft + 11, PanelTop + 15, PanelLeft + PanelWidth - 9, PanelTop + 133, kWhite);
  c.Box(PanelLeft + 10, PanelTop + 14, PanelLeft + PanelWidth - 10, PanelTop + 132, kBlack);
  // The strips under the caption continue the panel's gradient (strip row 50 at PanelTop + 2).
  FillPanel(PanelTop + 6, 20, 54, 3, 11);
  c.SetFont("ＭＳ ゴシック", 12 * gs_.FontScale);
  DrawEmbossedText(c, false, PanelLeft + 40, PanelTop + 10, kBlack, kWhite, 1, "学年選択");
}

void Opening::DrawMainButton(int i) {
  Canvas& c = canvas();
  const Rect b = ButtonRect(kMainRow, i);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y)
      c.CopyFrom(b.x + 1 + 54 * x, b.y + 1 + 25 * y, 54, 25, ShugoPic.canvas(), kMarbleX, 0);
    c.CopyFrom(b.x + 1 + 54 * x, b.y + 51, 54, 8, ShugoPic.canvas(), kMarbleX, 0);
  }
  c.draw_width = 1;
  c.Box(b.x, b.y, b.right() - 1, b.bottom() - 1, kBlack);
  c.Box(b.x + 5, b.y + 5, b.x + 15, b.y + 15, kGrey);
  DrawButtonState(kMainRow, kRaised, i);
  DrawMainCaption(i);
}

void Opening::DrawMainCaption(int i) {
  Canvas& c = canvas();
  const Rect b = ButtonRect(kMainRow, i);
  const bool enabled = MainSw[static_cast<size_t>(i)].enabled() && gs_.CurrentGrade != 0;
  c.SetFont("ＭＳ ゴシック", 18 * gs_.FontScale);
  DrawEmbossedText(c, false, b.x + kMainCaptionAt[i].x, b.y + kMainCaptionAt[i].y,
                   enabled ? kDarkGrey : kPaleGrey, kWhite, 1, kMainCaptions[i]);
}

void Opening::DrawCommandButton(int i) {
  Canvas& c = canvas();
  const Rect b = ButtonRect(kCommandRow, i);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      c.CopyFrom(b.x + 2 + 60 * x, b.y + 2 + 18 * y, 60, 18, ShugoPic.canvas(), kMarbleX, 0);
  DrawButtonState(kCommandRow, kRaised, i);
  DrawButtonState(kCommandRow, kMarkerOff, i);
  c.draw_width = 1;
  c.Box(b.x + 3, b.y + 3, b.x + 9, b.y + 9, kGrey);
  c.SetFont("ＭＳ ゴシック", 13.5 * gs_.FontScale, true);
  DrawEmbossedText(c, false, b.x + kCommandCaptionAt[i].x, b.y + kCommandCaptionAt[i].y, kDarkGrey,
                   kWhite, 1, kCommandCaptions[i]);
}

void Opening::DrawEmblem(int index, int column) {
  const Rect b = ButtonRect(kGradeRow, index);
  canvas().CopyFrom(b.x, PanelTop + 30, 64, 64, GakunenDisp.canvas(), column, 64 * index);
}

void Opening::DrawEmblems() {
  for (int i = 0; i < kGradeCount; ++i) {
    ImageControl& sw = GakunenSw[static_cast<size_t>(i)];
    if (i + 1 == gs_.CurrentGrade) {
      DrawEmblem(i, 64);
    } else if (gs_.GradeInstalled[static_cast<size_t>(i)] != 0) {
      DrawEmblem(i, 0);
    } else {
      DrawEmblem(i, 128);
    }
    for (ImageControl* hit : {&sw, &grade_balls_[static_cast<size_t>(i)]}) {
      if (gs_.GradeInstalled[static_cast<size_t>(i)] == 0) {
        hit->SetPointerImage(locked_pointer_);
        hit->SetPointer(PointerShape::kCustom);
      } else {
        hit->SetPointer(PointerShape::kDefault);
      }
    }
  }
}

void Opening::DrawTitle() {
  Canvas& c = canvas();
  c.SetFont("ＭＳ Ｐ明朝", 54 * gs_.FontScale, false, true);
  TitleX = PanelLeft + 60;
  c.DrawText(TitleX + 5, 8, "Zubrix", kPaleGrey);
  c.DrawText(TitleX, 3, "Zubrix", kRed);
  DummyLabel.SetFont(c.font);
  DummyLabel.SetCaption("Zubrix");
  const int title_height = DummyLabel.height();
  c.SetFont("ＭＳ Ｐ明朝", 30 * gs_.FontScale, false, true);
  DummyLabel.SetFont(c.font);
  DummyLabel.SetCaption("for Windows95");
  const int x = PanelLeft + PanelWidth - DummyLabel.width() - 60;
  const int y = title_height + 3;
  c.DrawText(x + 3, y, "for Windows95", kPaleGrey);
  c.DrawText(x, y - 3, "for Windows95", kBlue);
}

void Opening::SaveSpriteBackground() {
  SaveBmp.canvas().CopyFrom(0, 0, 62, 52, canvas(), SpriteX, SpriteY);
}

int Opening::Step() { return static_cast<int>(game_.random().NextUniform() * 10); }

void Opening::Tick() {
  Canvas& c = canvas();
  c.SetFont("ＭＳ Ｐ明朝", 54 * gs_.FontScale, false, true);
  c.CopyFrom(SpriteX, SpriteY, 62, 52, SaveBmp.canvas(), 0, 0);
  const double height = client_height();
  const double width = client_width();
  if (SpriteMovingDown) {
    SpriteY += Step();
    if (SpriteY > height * 60 / 480) {
      SpriteMovingDown = false;
      SpriteY -= Step();
    }
  } else {
    SpriteY -= Step();
    if (SpriteY < 5) {
      SpriteMovingDown = true;
      SpriteY += Step();
    }
  }
  if (SpriteMovingLeft) {
    SpriteX -= Step();
    if (SpriteX < 5) {
      c.DrawText(TitleX, static_cast<int>(height * 3 / 480), "Zubrix", kRed);
      SpriteMovingLeft = false;
      SpriteX += Step();
    }
  } else {
    SpriteX += Step();
    if (SpriteX > width * 570 / 640) {
      c.DrawText(TitleX, 3, "Zubrix", kYellow);
      SpriteMovingLeft = true;
      SpriteX -= Step();
    }
  }
  SaveSpriteBackground();
  c.CopyFrom(SpriteX, SpriteY, 60, 50, MaskBmp.canvas(), 0, 0, RasterOp::kSrcAnd);
  c.CopyFrom(SpriteX, SpriteY, 60, 50, DispBmp.canvas(), 0, 0, RasterOp::kSrcInvert);
  Refresh();
}

}  // namespace zbx
