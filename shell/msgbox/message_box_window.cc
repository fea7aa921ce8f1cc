/*
 * Sizes, paints and runs the window of one message box. OnLoad measures the text, derives the
 * window size from it, then paints icon and text on the canvas and adds the buttons. LineSize and
 * DrawLine both split a line through Runs, so the measured width and the drawn width agree. Button
 * clicks and the Y and N keys end in Close, which stores the result before unloading; a box that
 * closes without it keeps the result chosen by the constructor.
 */
#include "shell/msgbox/message_box_window.h"

#include <algorithm>
#include <string_view>

#include "shell/display/key_codes.h"
#include "shell/style/classic_style.h"
#include "shell/window/ui.h"

namespace zbx {
namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;

// Splits at line feeds and drops a carriage return before one: "a\r\nb\n" gives "a", "b" and "".
// Empty text gives one empty line, so the list is never empty. The views point into s, which must
// outlive them; OnLoad passes request_.text, which lives as long as the window.
std::vector<std::string_view> Lines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t nl = s.find('\n', start);
    std::string_view line = s.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) return out;
    start = nl + 1;
  }
}

// Large enough to copy a kanji's strokes from, in the face textbooks print.
FontDesc LargeFont() { return {"ＭＳ 明朝", 24, false, false}; }

classic::Icon StyleIcon(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::kStop:
      return classic::Icon::kStop;
    case MsgBoxIcon::kExclamation:
      return classic::Icon::kExclamation;
    case MsgBoxIcon::kInformation:
      return classic::Icon::kInformation;
    default:
      return classic::Icon::kNone;
  }
}

}  // namespace

// result_ is set from request_, not from the moved-from parameter, which relies on request_ being
// declared first.
MessageBoxWindow::MessageBoxWindow(Ui& ui, MessageBoxRequest request)
    : Window(ui, "MsgBox"), request_(std::move(request)), result_(FirstButton(request_.buttons)) {}

void MessageBoxWindow::OnLoad() {
  SetCaption(request_.title);
  SetKeyPreview(true);
  TextRenderer& text = ui().text();
  const std::vector<std::string_view> lines = Lines(request_.text);
  std::vector<int> line_h;
  int text_w = 0, text_h = 0;
  for (std::string_view line : lines) {
    const Size size = LineSize(line);
    text_w = std::max(text_w, size.width);
    line_h.push_back(size.height);
    text_h += size.height;
  }
  const bool has_icon = request_.icon != MsgBoxIcon::kNone;
  // Text starts at 12 + 32 + 14 = 58 beside an icon and at 18 without one.
  const int text_x = has_icon ? kMargin + kIconSize + 14 : kMargin + 6;
  const int body_h = std::max(text_h, has_icon ? kIconSize : 0);
  const int n = request_.buttons == MsgBoxButtons::kYesNo ? 2 : 1;
  // Two buttons take 2 * 75 + 6 = 156.
  const int buttons_w = n * kButtonWidth + (n - 1) * kButtonGap;
  const int caption_w = text.Measure(classic::CaptionFont(), request_.title).width + 40;
  // The widest of text, button row and caption decides, with 120 as the floor. Text 200 wide
  // without an icon needs 18 + 200 + 18 = 236, more than the 156 + 24 = 180 of a Yes/No row.
  const int client_w =
      std::max({text_x + text_w + kMargin + 6, buttons_w + 2 * kMargin, caption_w, 120});
  const int client_h = kMargin + body_h + 16 + kButtonHeight + kMargin;
  // SetSize is given the outer size, so the frame is added around the client area. This has to
  // precede centring, which depends on the final size.
  SetSize(client_w + 2 * classic::kBorder, client_h + classic::kFrameTop + classic::kBorder);
  CenterOnScreen();
  canvas().Cls();

  Painter painter(canvas().surface(), &text);
  classic::DrawIcon(painter, {kMargin, kMargin}, StyleIcon(request_.icon));
  int y = kMargin + (body_h - text_h) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawLine(text_x, y, line_h[i], lines[i]);
    y += line_h[i];
  }

  const int top = kMargin + body_h + 16;
  int x = (client_w - buttons_w) / 2;
  // Each call moves x on by 81 through the reference capture; in a client area 236 wide, Yes lands
  // at 40 and No at 121.
  auto add = [&](std::string_view caption, MsgBoxResult r) {
    auto b = std::make_unique<CommandButton>(*this);
    b->Move(x, top, kButtonWidth, kButtonHeight);
    b->SetCaption(caption);
    // r is captured by value because the handler runs long after add has returned.
    b->on_click = [this, r] { Close(r); };
    x += kButtonWidth + kButtonGap;
    buttons_.push_back(std::move(b));
  };
  if (request_.buttons == MsgBoxButtons::kYesNo) {
    add("はい(&Y)", MsgBoxResult::kYes);
    add("いいえ(&N)", MsgBoxResult::kNo);
  } else {
    add("OK", MsgBoxResult::kOk);
    // Only the OK box gets a cancel button, in keeping with OnQueryUnload, which holds a Yes/No
    // box open until it is answered.
    buttons_.back()->SetCancel(true);
  }
  buttons_.front()->SetDefault(true);
  SetFocus(buttons_.front().get());
}

// The line cut where a large piece begins or ends; the first piece named wins at a place.
std::vector<MessageBoxWindow::Run> MessageBoxWindow::Runs(std::string_view line) const {
  std::vector<Run> runs;
  // plain marks where the small text not yet emitted begins, while at scans ahead. With "X" as a
  // large piece, "abXcd" becomes "ab" small, "X" large and "cd" small.
  size_t plain = 0, at = 0;
  while (at < line.size()) {
    size_t match = 0;
    for (const std::string& piece : request_.large)
      if (!piece.empty() && line.substr(at, piece.size()) == piece) {
        match = piece.size();
        break;
      }
    if (match == 0) {
      // Stepping by single bytes is enough: in valid UTF-8, a piece made of whole characters can't
      // match from the middle of another character.
      ++at;
      continue;
    }
    if (at > plain) runs.push_back({line.substr(plain, at - plain), false});
    runs.push_back({line.substr(at, match), true});
    at += match;
    plain = at;
  }
  // An empty line still yields one empty run, so the result always has an element.
  if (plain < line.size() || runs.empty()) runs.push_back({line.substr(plain), false});
  return runs;
}

Size MessageBoxWindow::LineSize(std::string_view line) const {
  TextRenderer& text = ui().text();
  // Starting from the height of "A" gives an empty line its full row.
  Size size{0, text.Measure(classic::DialogFont(), "A").height};
  for (const Run& run : Runs(line)) {
    const Size s = text.Measure(run.large ? LargeFont() : classic::DialogFont(), run.text);
    size.width += s.width;
    size.height = std::max(size.height, s.height);
  }
  return size;
}

// Each run centred on the line's height, so the small text sits beside the middle of a large
// kanji.
void MessageBoxWindow::DrawLine(int x, int y, int height, std::string_view line) {
  TextRenderer& text = ui().text();
  for (const Run& run : Runs(line)) {
    const FontDesc font = run.large ? LargeFont() : classic::DialogFont();
    const Size s = text.Measure(font, run.text);
    canvas().font = font;
    canvas().DrawText(x, y + (height - s.height) / 2, run.text, 0x000000);
    x += s.width;
  }
}

void MessageBoxWindow::OnKeyDown(KeyEvent& e) {
  // Keys pressed with a modifier are left alone here, so Y and N answer only when pressed plain.
  if (e.shift != 0) return;
  if (e.key_code == kKeyLeft || e.key_code == kKeyRight) {
    FocusNext(e.key_code == kKeyLeft);
    e.key_code = 0;
  } else if (request_.buttons == MsgBoxButtons::kYesNo &&
             (e.key_code == 'Y' || e.key_code == 'N')) {
    const MsgBoxResult r = e.key_code == 'Y' ? MsgBoxResult::kYes : MsgBoxResult::kNo;
    // The key is marked as used before Close starts unloading the window.
    e.key_code = 0;
    Close(r);
  }
}

void MessageBoxWindow::OnQueryUnload(UnloadMode mode, bool* cancel) {
  // A Yes/No question must be answered; the close box of an OK box means OK.
  if (mode == UnloadMode::kControlMenu && request_.buttons == MsgBoxButtons::kYesNo) *cancel = true;
}

void MessageBoxWindow::DumpState(StateWriter& out) const {
  out.PutText("msgbox.title", request_.title);
  out.Put("msgbox.icon", IconName(request_.icon));
  out.Put("msgbox.buttons", ButtonsName(request_.buttons));
}

void MessageBoxWindow::Close(MsgBoxResult result) {
  result_ = result;
  Unload();
}

}  // namespace zbx
