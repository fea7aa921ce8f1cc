#include "tools/container/container_window.h"

#include <algorithm>
#include <cstring>

#include "shell/app/platform.h"
#include "shell/display/input_event.h"
#include "shell/display/key_codes.h"
#include "shell/draw/color.h"
#include "tools/container/dialog_window.h"
#include "tools/container/file_open_window.h"

namespace zbx {

namespace {

constexpr int kGap = 4;
// An empty container still shows a window one can find and close.
constexpr int kMinWidth = 160;
constexpr int kMinHeight = 40;

enum MouseAction { kDown, kMove, kUp };

uint32_t ButtonBit(int button) {
  switch (button) {
    case kLeftButton:
      return kZbxStateLeft;
    case kRightButton:
      return kZbxStateRight;
    case kMiddleButton:
      return kZbxStateMiddle;
    default:
      return 0;
  }
}

uint32_t ShiftState(int shift) {
  return (shift & kShiftBit ? kZbxStateShift : 0) | (shift & kCtrlBit ? kZbxStateCtrl : 0) |
         (shift & kAltBit ? kZbxStateAlt : 0);
}

}  // namespace

ContainerWindow::ContainerWindow(Ui& ui, Platform& platform)
    : Window(ui, "Container"), platform_(platform) {}

ContainerWindow::~ContainerWindow() = default;

void ContainerWindow::OnLoad() {
  SetCaption("zbx-container");
  SetBackColor(colors::kButtonFace);
  SetKeyPreview(true);
  Layout();
}

void ContainerWindow::OnUnload() {
  if (on_closed) on_closed();
}

void ContainerWindow::Layout() {
  int x = 0, tallest = 0;
  for (auto& [site, area] : areas_) {
    area.view->Move(x, 0, site->width(), site->height());
    x += site->width() + kGap;
    tallest = std::max(tallest, site->height());
  }
  // The areas fill the client exactly; only an empty container has a size of its own.
  const int client_w = areas_.empty() ? kMinWidth : std::clamp(x - kGap, 1, 640);
  const int client_h = areas_.empty() ? kMinHeight : std::clamp(tallest, 1, 440);
  if (client_w == client_width() && client_h == client_height()) return;
  SetSize(client_w + width() - client_width(), client_h + height() - client_height());
  CenterOnScreen();
  Invalidate();
}

void ContainerWindow::SiteResized(HeadlessSite* site) {
  Area& area = areas_[site];
  if (!area.view) {
    area.view = std::make_unique<HostedView>(*this);
    area.view->on_paint = [site](const PixelRegion& target) {
      site->FlushPaint();
      const int w = std::min(target.width, site->width());
      const int h = std::min(target.height, site->height());
      for (int y = 0; y < h; ++y) {
        std::memcpy(target.Row(y), site->pixels().data() + static_cast<size_t>(y) * site->width(),
                    sizeof(uint32_t) * w);
      }
    };
    area.view->on_mouse_down = [this, site](const MouseEvent& e) { Mouse(site, e, kDown); };
    area.view->on_mouse_move = [this, site](const MouseEvent& e) { Mouse(site, e, kMove); };
    area.view->on_mouse_up = [this, site](const MouseEvent& e) { Mouse(site, e, kUp); };
    if (key_target_ == nullptr) key_target_ = site;
  }
  Layout();
  area.view->RequestPaint();
}

void ContainerWindow::SiteGone(HeadlessSite* site) {
  areas_.erase(site);
  if (key_target_ == site) key_target_ = areas_.empty() ? nullptr : areas_.begin()->first;
  Layout();
}

void ContainerWindow::RepaintDue(HeadlessSite* site) {
  const auto it = areas_.find(site);
  if (it != areas_.end()) it->second.view->RequestPaint();
}

void ContainerWindow::PresentNow(HeadlessSite* site) {
  const auto it = areas_.find(site);
  if (it != areas_.end() && visible()) it->second.view->Refresh();
}

// Input in an area reaches its control as the script's mouse command sends it: the state is
// the one after the message.
void ContainerWindow::Mouse(HeadlessSite* site, const MouseEvent& e, int action) {
  Area& area = areas_[site];
  ZbxControl* control = site->control();
  if (control == nullptr) return;
  uint32_t message = kZbxMouseMove;
  if (action != kMove) {
    const uint32_t bit = ButtonBit(e.button);
    if (bit == 0) return;
    const int base = bit == kZbxStateLeft    ? kZbxLeftDown
                     : bit == kZbxStateRight ? kZbxRightDown
                                             : kZbxMiddleDown;
    if (action == kDown) {
      area.buttons |= bit;
      key_target_ = site;
    } else {
      area.buttons &= ~bit;
    }
    message = static_cast<uint32_t>(action == kDown ? base : base + 1);
  }
  control->OnMouse(message, area.buttons | ShiftState(e.shift), e.x, e.y);
}

void ContainerWindow::Key(KeyEvent& e, uint32_t message) {
  if (key_target_ == nullptr || key_target_->control() == nullptr) return;
  ZbxControl* control = key_target_->control();
  const uint32_t state = ShiftState(e.shift);
  control->OnKey(message, static_cast<uint32_t>(e.key_code), state);
  // A typed character follows its key's press, as `key NAME press` sends it.
  const int code = e.key_code;
  if (message == kZbxKeyDown && (code == kKeyReturn || code == kKeyBack || code == kKeySpace ||
                                 (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))) {
    const bool upper = (e.shift & kShiftBit) != 0;
    const int typed = code >= 'A' && code <= 'Z' && !upper ? code + 32 : code;
    control->OnKey(kZbxKeyChar, static_cast<uint32_t>(typed), state);
  }
}

void ContainerWindow::OnKeyDown(KeyEvent& e) { Key(e, kZbxKeyDown); }
void ContainerWindow::OnKeyUp(KeyEvent& e) { Key(e, kZbxKeyUp); }

DialogOutcome ContainerWindow::RunDialog(const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler,
                                         const std::string& module_path) {
  DialogWindow* dialog = ui().Open<DialogWindow>(tmpl, handler, module_path);
  DialogOutcome outcome = dialog->Run();
  dialog->Unload();
  return outcome;
}

int32_t ContainerWindow::MessageBox(const std::string& text, const char* caption, uint32_t flags) {
  const uint32_t icon_bits = flags & 0xF0;
  const MsgBoxIcon icon = icon_bits == kZbxMbIconError     ? MsgBoxIcon::kStop
                          : icon_bits == kZbxMbIconWarning ? MsgBoxIcon::kExclamation
                          : icon_bits == kZbxMbIconInformation || icon_bits == kZbxMbIconQuestion
                              ? MsgBoxIcon::kInformation
                              : MsgBoxIcon::kNone;
  // The platform's boxes offer OK or Yes/No; OK/Cancel shows as OK.
  const bool yes_no = (flags & 0xF) == kZbxMbYesNo;
  const MsgBoxResult answer = platform_.MsgBox(
      text, icon, yes_no ? MsgBoxButtons::kYesNo : MsgBoxButtons::kOk, caption ? caption : "");
  return static_cast<int32_t>(answer);
}

std::optional<std::string> ContainerWindow::OpenFile(const ZbxFileDialogRequest& request) {
  FileOpenWindow* dialog = ui().Open<FileOpenWindow>(request);
  std::optional<std::string> chosen = dialog->Run();
  dialog->Unload();
  return chosen;
}

}  // namespace zbx
