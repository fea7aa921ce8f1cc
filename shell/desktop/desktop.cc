/*
 * Keeps two independent flags, low resolution and hidden task bar, and shows full screen while
 * either is set. A change to a flag is followed by Apply, which sends the combined state to the
 * backend. Pointer, key and window requests pass straight to the Ui.
 */
#include "shell/desktop/desktop.h"

#include "shell/window/ui.h"

namespace zbx {

Desktop::Desktop(Ui& ui) : ui_(ui) {}

std::vector<DisplayMode> Desktop::DisplayModes() const {
  DisplayMode desk = ui_.backend().DesktopMode();
  // The depth is overwritten before comparing, so a 640 x 480 desktop of whatever depth gives one
  // entry, not two.
  desk.bits = kDisplayBits;
  const DisplayMode low{kDisplayWidth, kDisplayHeight, kDisplayBits};
  if (desk == low) return {low};
  return {desk, low};
}

bool Desktop::EnumDisplayMode(int index, DisplayMode* mode) const {
  const std::vector<DisplayMode> modes = DisplayModes();
  if (index < 0 || index >= static_cast<int>(modes.size())) return false;
  *mode = modes[index];
  return true;
}

bool Desktop::ChangeDisplayMode(const DisplayMode& mode) {
  bool known = false;
  for (const DisplayMode& m : DisplayModes()) known = known || m == mode;
  // Width, height and depth must all match; a refusal leaves the flag and the backend untouched.
  if (!known) return false;
  mode_switched_ = mode.width == kDisplayWidth && mode.height == kDisplayHeight;
  Apply();
  return true;
}

DisplayMode Desktop::CurrentMode() const {
  if (mode_switched_) return {kDisplayWidth, kDisplayHeight, kDisplayBits};
  DisplayMode desk = ui_.backend().DesktopMode();
  desk.bits = kDisplayBits;
  return desk;
}

void Desktop::HideTaskBar() {
  task_bar_hidden_ = true;
  Apply();
}

void Desktop::ShowTaskBar() {
  task_bar_hidden_ = false;
  Apply();
}

void Desktop::Apply() { ui_.backend().SetFullScreen(mode_switched_ || task_bar_hidden_); }

void Desktop::SetPointerPos(int x, int y) { ui_.SetPointerPos(x, y); }

void Desktop::SendKey(int key_code, int shift) { ui_.SendKey(key_code, shift); }

void Desktop::BringToFront(Window& w) { ui_.Raise(&w); }

}  // namespace zbx
