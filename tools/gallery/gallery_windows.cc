#include "tools/gallery/gallery_windows.h"

#include <cmath>

#include "shell/display/key_codes.h"
#include "shell/draw/painter.h"

namespace zbx {
namespace {

constexpr const char* kSample = "漢字のテスト ABC abc 123";

// A round colour blob on black: the source of the raster-operation samples.
Surface MakeSource() {
  Surface s(48, 48, 0);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int dx = x - 24, dy = y - 24;
      if (dx * dx + dy * dy <= 20 * 20)
        s.SetPixel(x, y, ToPixel(RGB(255 - x * 4, 80 + y * 3, 60 + x * 3)));
    }
  return s;
}

// The mask of the blob: black shape on white.
Surface MakeMask() {
  Surface s(48, 48, 0xFFFFFF);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const int dx = x - 24, dy = y - 24;
      if (dx * dx + dy * dy <= 20 * 20) s.SetPixel(x, y, 0);
    }
  return s;
}

// A "no entry" sign for the custom pointer.
PointerImage MakeNoEntryPointer() {
  PointerImage p;
  p.width = p.height = 32;
  p.hot_x = p.hot_y = 15;
  p.argb.assign(32 * 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 15, dy = y - 15, d = dx * dx + dy * dy;
      if (d <= 13 * 13) p.argb[y * 32 + x] = d >= 10 * 10 ? 0xFF000000 : 0xFFFF0000;
      if (d < 10 * 10 && std::abs(dy) <= 2 && std::abs(dx) <= 7) p.argb[y * 32 + x] = 0xFFFFFFFF;
    }
  return p;
}

void DrawEngraved(Canvas& c, int x, int y, const std::string& text, Color face, Color back,
                  bool raised) {
  c.DrawText(x, y, text, back);
  c.DrawText(raised ? x + 1 : x - 1, raised ? y + 1 : y - 1, text, face);
}

}  // namespace

GalleryWindow::GalleryWindow(Ui& ui, Platform& platform)
    : Window(ui, "Gallery"),
      platform_(platform),
      source_(*this),
      mask_(*this),
      sprite_(*this),
      dummy_label_(*this),
      speed_frame_(*this),
      slow_(*this),
      fast_(*this),
      speed_bar_(*this),
      list_(*this),
      hot_spot_(*this),
      event_label_(*this),
      tick_label_(*this),
      buttons_{CommandButton(*this), CommandButton(*this), CommandButton(*this),
               CommandButton(*this), CommandButton(*this), CommandButton(*this),
               CommandButton(*this), CommandButton(*this)},
      timer_(*this) {}

void GalleryWindow::OnLoad() {
  SetCaption("ズブリクス ウィジェット ギャラリー");
  Move(0, 0, 640, 480);
  SetBackColor(0xC0C0C0);
  SetKeyPreview(true);
  for (PictureBox* p : {&source_, &mask_, &sprite_}) {
    p->SetVisible(false);
    p->Move(0, 0, 48, 48);
  }
  source_.SetPicture(MakeSource());
  mask_.SetPicture(MakeMask());
  sprite_.SetPicture(MakeSource());
  dummy_label_.SetVisible(false);
  dummy_label_.SetAutoSize(true);
  DrawFonts();
  DrawShapes();
  DrawRasterOps();
  PlaceControls();
}

void GalleryWindow::DrawFonts() {
  Canvas& c = canvas();
  const char* faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};
  int y = 6;
  for (const char* face : faces) {
    c.SetFont(face, 12);
    c.DrawText(10, y, std::string(face) + "　" + kSample, 0x000000);
    y += 20;
  }
  c.SetFont("MS Sans Serif", 10);
  c.DrawText(10, y, "MS Sans Serif: The quick brown fox 漢字", 0x000000);
  y += 20;
  c.SetFont("ＭＳ ゴシック", 12, true, false);
  c.DrawText(10, y, "太字 Bold", 0x800000);
  c.SetFont("ＭＳ ゴシック", 12, false, true);
  c.DrawText(110, y, "斜体 Italic", 0x008000);
  c.SetFont("ＭＳ ゴシック", 12, true, true);
  c.DrawText(220, y, "太字斜体", 0x000080);
  y += 24;
  c.SetFont("ＭＳ ゴシック", 12);
  DrawEngraved(c, 12, y, "学年選択（彫り）", 0x000000, 0xFFFFFF, false);
  DrawEngraved(c, 160, y, "浮き出し", 0xFF0000, 0xFFFFFF, true);
  y += 22;
  // The opening title, measured with the hidden self-sizing label.
  c.SetFont("ＭＳ Ｐ明朝", 36, false, true);
  c.DrawText(15, y + 5, "Zubrix", 0xA2A2A2);
  c.DrawText(10, y, "Zubrix", 0x0000FF);
  dummy_label_.SetFont(c.font);
  dummy_label_.SetCaption("Zubrix");
  c.SetFont("ＭＳ Ｐゴシック", 9);
  c.DrawText(150, y + 10,
             "DummyLabel: " + std::to_string(dummy_label_.width()) + " x " +
                 std::to_string(dummy_label_.height()),
             0x000000);
}

void GalleryWindow::DrawShapes() {
  Canvas& c = canvas();
  const int top = 222;
  // Lines of width 1 and 3.
  c.draw_width = 1;
  for (int i = 0; i < 6; ++i) c.Line(10, top, 10 + i * 12, top + 60, RGB(40 * i, 0, 200 - 30 * i));
  c.draw_width = 3;
  c.Line(90, top + 2, 150, top + 2, 0x0000FF);
  c.Line(90, top + 12, 150, top + 32, 0x00A000);
  c.Line(90, top + 58, 150, top + 58, 0xFF0000);
  // A panel as the screens draw them: shadow, light cyan edge of width 3, black outline.
  c.draw_width = 3;
  c.FilledBox(170 + 5, top + 5, 240 + 5, top + 60 + 5, 0xA2A2A2);
  c.Box(170, top, 240, top + 60, 0xFFFF80);
  c.draw_width = 1;
  c.Box(169 - 1, top - 2, 242, top + 62, 0x000000);
  c.FilledBox(172, top + 2, 238, top + 58, 0xFFFFE0);
  // A plate with cut corners.
  const int l = 258, t = top + 10, w = 50, h = 40;
  c.FilledBox(l + 1, t + 1, l + w - 1, t + h - 1, 0xFFFFFF);
  c.Line(l, t + h - 2, l, t + 1, 0xFF0000);
  c.Line(l + 2, t, l + w - 1, t, 0xFF0000);
  c.Line(l + w, t + 2, l + w, t + h - 1, 0xFF0000);
  c.Line(l + w - 2, t + h, l + 1, t + h, 0xFF0000);
  for (auto [x, y] : {std::pair{l + 1, t + h - 1}, {l + 1, t + 1}, {l + w - 1, t + 1},
                      {l + w - 1, t + h - 1}})
    c.PSet(x, y, 0xFF0000);
  c.SetFont("ＭＳ 明朝", 14);
  c.DrawText(l + 17, t + 11, "あ", 0x000000);
  // Pixels.
  for (int y = 0; y < 20; y += 2)
    for (int x = 0; x < 20; x += 2) c.PSet(10 + x + (y % 4), top + 70 + y, RGB(x * 12, y * 12, 128));
}

void GalleryWindow::DrawRasterOps() {
  Canvas& c = canvas();
  const int top = 318;
  const char* names[] = {"COPY", "AND", "INVERT", "AND+XOR"};
  for (int i = 0; i < 4; ++i) {
    const int x = 10 + i * 62;
    // Striped background so each operation shows what it does to the destination.
    for (int k = 0; k < 48; k += 8) c.FilledBox(x, top + k, x + 47, top + k + 3, 0x00C0FF);
    for (int k = 4; k < 48; k += 8) c.FilledBox(x, top + k, x + 47, top + k + 3, 0x804000);
    switch (i) {
      case 0: c.CopyFrom(x, top, 48, 48, source_.canvas(), 0, 0, RasterOp::kSrcCopy); break;
      case 1: c.CopyFrom(x, top, 48, 48, source_.canvas(), 0, 0, RasterOp::kSrcAnd); break;
      case 2: c.CopyFrom(x, top, 48, 48, source_.canvas(), 0, 0, RasterOp::kSrcInvert); break;
      case 3:
        c.CopyFrom(x, top, 48, 48, mask_.canvas(), 0, 0, RasterOp::kSrcAnd);
        c.CopyFrom(x, top, 48, 48, sprite_.canvas(), 0, 0, RasterOp::kSrcInvert);
        break;
    }
    c.SetFont("MS Sans Serif", 8);
    c.DrawText(x, top + 52, names[i], 0x000000);
  }
  // A copy within the surface: the first sample repeated at the end of the row.
  c.CopyFrom(10 + 4 * 62, top, 48, 48, c, 10, top);
  c.SetFont("MS Sans Serif", 8);
  c.DrawText(10 + 4 * 62, top + 52, "within", 0x000000);
}

void GalleryWindow::PlaceControls() {
  const FontDesc frame_font{"ＭＳ Ｐゴシック", 10, false, false};
  speed_frame_.Move(322, 6, 300, 85);
  speed_frame_.SetFont(frame_font);
  for (Label* l : {&slow_, &fast_}) {
    speed_frame_.Add(*l);
    l->SetFont(frame_font);
    l->SetAutoSize(true);
  }
  slow_.Move(20, 30);
  slow_.SetCaption("SLOW");
  fast_.Move(250, 30);
  fast_.SetCaption("FAST");
  speed_frame_.Add(speed_bar_);
  speed_bar_.Move(35, 50, 230, 20);
  speed_bar_.SetRange(3000, 500);
  speed_bar_.SetSmallChange(100);
  speed_bar_.SetLargeChange(50);
  speed_bar_.on_change = [this] { SnapSpeed(); };
  speed_bar_.SetValue(1500);
  SnapSpeed();

  list_.Move(322, 100, 150, 116);
  list_.SetSorted(true);
  for (const char* item : {"やま", "かわ", "さくら", "そら", "あさひ", "ほし", "うみ", "ひまわり",
                           "Zebra", "kanji", "もり"})
    list_.AddItem(item);
  list_.SetListIndex(0);
  list_.on_click = [this] { Log("List " + list_.text()); };

  // The hot spot is drawn on the surface under it; the control itself is invisible.
  hot_spot_.Move(484, 100, 138, 56);
  canvas().draw_width = 1;
  canvas().FilledBox(484, 100, 621, 155, 0xE0FFFF);
  canvas().Box(484, 100, 621, 155, 0x808080);
  canvas().SetFont("ＭＳ ゴシック", 10);
  canvas().DrawText(492, 108, "ホットスポット", 0x000000);
  canvas().DrawText(492, 126, "custom pointer", 0x404040);
  hot_spot_.SetPointerImage(MakeNoEntryPointer());
  hot_spot_.SetPointer(PointerShape::kCustom);
  hot_spot_.on_mouse_down = [this](const MouseEvent& e) {
    Log("MouseDown " + std::to_string(e.button) + " " + std::to_string(e.x) + "," +
        std::to_string(e.y));
  };
  hot_spot_.on_mouse_up = [this](const MouseEvent& e) {
    Log("MouseUp " + std::to_string(e.x) + "," + std::to_string(e.y));
  };
  hot_spot_.on_click = [this] { Log("Click"); };
  event_label_.Move(484, 162);
  event_label_.SetAutoSize(true);
  event_label_.SetCaption("イベント: -");
  tick_label_.Move(484, 182);
  tick_label_.SetAutoSize(true);
  tick_label_.SetForeColor(0x800000);
  tick_label_.SetCaption("Timer1: 0");
  timer_.SetInterval(500);
  timer_.on_tick = [this] {
    ++ticks_;
    tick_label_.SetCaption("Timer1: " + std::to_string(ticks_));
  };

  const char* captions[] = {"停止 (OK)",        "警告 (はい/いいえ)", "情報 (OK)",
                            "枠なしウィンドウ", "ダイアログ(&D)...",  "ヘルプ (F1)",
                            "砂時計",           "無効なボタン"};
  for (int i = 0; i < 8; ++i) {
    CommandButton& b = buttons_[i];
    b.Move(322 + (i % 2) * 152, 228 + (i / 2) * 34, 146, 28);
    b.SetCaption(captions[i]);
    b.SetFont("ＭＳ Ｐゴシック", 10);
  }
  buttons_[7].SetEnabled(false);
  buttons_[4].SetDefault(true);
  buttons_[0].on_click = [this] {
    Log("MsgBox " + std::string(ResultName(platform_.MsgBox(
                        "ルートディレクトリにインストールされています\n"
                        "専用ディレクトリを作成のうえインストールして下さい\n\n終了します！",
                        MsgBoxIcon::kStop, MsgBoxButtons::kOk, "インストール・エラー"))));
  };
  buttons_[1].on_click = [this] {
    Log("MsgBox " + std::string(ResultName(platform_.MsgBox(
                        "プレーヤー「たろう」を消していいですか？", MsgBoxIcon::kExclamation,
                        MsgBoxButtons::kYesNo, "プレーヤー削除最終確認"))));
  };
  buttons_[2].on_click = [this] {
    Log("MsgBox " + std::string(ResultName(platform_.MsgBox(
                        "消してもよいプレーヤー名のボタンをクリックしてください",
                        MsgBoxIcon::kInformation, MsgBoxButtons::kOk, "削除プレーヤーの指名"))));
  };
  buttons_[3].on_click = [this] { ui().Open<BorderlessWindow>()->Show(); };
  buttons_[4].on_click = [this] {
    auto* d = ui().Open<GalleryDialog>();
    d->Show(ShowMode::kModal);
    Log(std::string("Dialog closed"));
  };
  buttons_[5].on_click = [this] { platform_.desktop().SendKey(kKeyF1); };
  buttons_[6].on_click = [this] {
    SetPointer(pointer() == PointerShape::kHourglass ? PointerShape::kDefault
                                                     : PointerShape::kHourglass);
  };

  canvas().SetFont("ＭＳ Ｐゴシック", 9);
  canvas().DrawText(322, 370, "Tab: フォーカス移動　Enter: 既定ボタン　F1: ヘルプ", 0x000000);
  canvas().DrawText(322, 388, "Alt+S: スクロールバー　Alt+D: ダイアログ", 0x000000);
}

void GalleryWindow::SnapSpeed() {
  const int v = speed_bar_.value() / 100 * 100;
  speed_bar_.SetValue(v);
  speed_frame_.SetCaption("漢字移動速度(&S)  (" + std::to_string(speed_bar_.value()) + ")");
}

void GalleryWindow::Log(const std::string& what) {
  last_event_ = what;
  event_label_.SetCaption("イベント: " + what);
}

void GalleryWindow::OnActivate() { SetPointer(PointerShape::kDefault); }

void GalleryWindow::OnKeyDown(KeyEvent& e) {
  if (e.key_code == kKeyEscape) {
    e.key_code = 0;
    Unload();
  }
}

void GalleryWindow::OnQueryUnload(UnloadMode mode, bool* cancel) {}

void GalleryWindow::DumpState(StateWriter& out) const {
  out.Put("gallery.speed", speed_bar_.value());
  out.Put("gallery.list", list_.text());
  out.Put("gallery.ticks", ticks_);
  out.Put("gallery.event", last_event_);
  out.Put("gallery.focus", focus() == nullptr ? std::string() : focus() == &speed_bar_
                                                                  ? std::string("speed_bar")
                                                                  : std::string("other"));
}

// ---------------------------------------------------------------- borderless

BorderlessWindow::BorderlessWindow(Ui& ui) : Window(ui, "Borderless"), hint_(*this) {}

void BorderlessWindow::OnLoad() {
  SetBorderStyle(BorderStyle::kNone);
  SetCaption("MainRoom");
  Move(200, 170, 240, 110);
  SetBackColor(RGB(192, 192, 192));
  SetKeyPreview(true);
  Canvas& c = canvas();
  c.draw_width = 1;
  c.Box(0, 0, 239, 109, 0x000000);
  c.Box(3, 3, 236, 106, 0x808080);
  c.FilledBox(4, 4, 235, 30, 0x80C0FF);
  c.SetFont("ＭＳ ゴシック", 12, true);
  c.DrawText(12, 10, "枠なしウィンドウ", 0x000000);
  hint_.Move(12, 50);
  hint_.SetAutoSize(true);
  hint_.SetFont("ＭＳ Ｐゴシック", 10);
  hint_.SetCaption("クリックか Esc で閉じます");
}

void BorderlessWindow::OnKeyDown(KeyEvent& e) {
  if (e.key_code == kKeyEscape) Unload();
}

// ---------------------------------------------------------------- dialog

GalleryDialog::GalleryDialog(Ui& ui)
    : Window(ui, "GalleryDialog"),
      frame_(*this),
      bar_(*this),
      low_(*this),
      high_(*this),
      frame2_(*this),
      list_(*this),
      ok_(*this),
      cancel_(*this),
      help_(*this) {}

void GalleryDialog::OnLoad() {
  SetCaption("移動速度の設定");
  SetSize(440, 250);
  CenterOnScreen();
  const FontDesc font{"ＭＳ Ｐゴシック", 10, false, false};
  frame_.Move(10, 20, 300, 85);
  frame_.SetFont(font);
  frame_.SetCaption("最終文字移動速度(&L)  (800)");
  frame_.Add(bar_);
  frame_.Add(low_);
  frame_.Add(high_);
  low_.Move(20, 30);
  high_.Move(250, 30);
  for (Label* l : {&low_, &high_}) {
    l->SetFont(font);
    l->SetAutoSize(true);
  }
  low_.SetCaption("SLOW");
  high_.SetCaption("FAST");
  bar_.Move(35, 50, 230, 20);
  bar_.SetRange(2000, 300);
  bar_.SetSmallChange(100);
  bar_.SetLargeChange(10);
  bar_.SetValue(800);
  bar_.on_change = [this] {
    bar_.SetValue(bar_.value() / 100 * 100);
    frame_.SetCaption("最終文字移動速度(&L)  (" + std::to_string(bar_.value()) + ")");
  };
  frame2_.Move(10, 115, 300, 85);
  frame2_.SetFont(font);
  frame2_.SetCaption("リスト(&R)");
  frame2_.Add(list_);
  list_.Move(12, 22, 276, 54);
  list_.SetSorted(true);
  for (const char* s : {"K3QXV", "K1QXV", "K6QXV", "K2QXV", "K5QXV", "K4QXV"}) list_.AddItem(s);
  const FontDesc button_font{"ＭＳ Ｐゴシック", 11, false, false};
  int top = 26;
  for (CommandButton* b : {&ok_, &cancel_, &help_}) {
    b->Move(330, top, 86, 28);
    b->SetFont(button_font);
    top += 50;
  }
  ok_.SetCaption("OK");
  cancel_.SetCaption("ｷｬﾝｾﾙ");
  help_.SetCaption("ヘルプ(&H)");
  ok_.SetDefault(true);
  cancel_.SetCancel(true);
  ok_.on_click = [this] {
    accepted_ = true;
    Unload();
  };
  cancel_.on_click = [this] { Unload(); };
  help_.on_click = [this] { ui().SendKey(kKeyF1); };
  SetFocus(&ok_);
}

void GalleryDialog::DumpState(StateWriter& out) const {
  out.Put("dialog.value", bar_.value());
  out.Put("dialog.list", list_.text());
}

}  // namespace zbx
