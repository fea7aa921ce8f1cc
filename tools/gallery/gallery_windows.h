#pragma once

#include <array>
#include <string>

#include "shell/app/platform.h"
#include "shell/controls/command_button.h"
#include "shell/controls/frame.h"
#include "shell/controls/image_control.h"
#include "shell/controls/label.h"
#include "shell/controls/list_box.h"
#include "shell/controls/picture_box.h"
#include "shell/controls/scroll_bar.h"
#include "shell/window/timer.h"
#include "shell/window/window.h"

namespace zbx {

// The gallery's main window: fonts, lines, boxes, raster operations and the controls.
class GalleryWindow : public Window {
 public:
  GalleryWindow(Ui& ui, Platform& platform);

  void OnLoad() override;
  void OnActivate() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnQueryUnload(UnloadMode mode, bool* cancel) override;
  void DumpState(StateWriter& out) const override;

 private:
  void DrawFonts();
  void DrawShapes();
  void DrawRasterOps();
  void PlaceControls();
  void SnapSpeed();
  void Log(const std::string& what);

  Platform& platform_;
  PictureBox source_;
  PictureBox mask_;
  PictureBox sprite_;
  Label dummy_label_;
  Frame speed_frame_;
  Label slow_;
  Label fast_;
  ScrollBar speed_bar_;
  ListBox list_;
  ImageControl hot_spot_;
  Label event_label_;
  Label tick_label_;
  std::array<CommandButton, 8> buttons_;
  Timer timer_;
  int ticks_ = 0;
  std::string last_event_;
};

// A window without a frame.
class BorderlessWindow : public Window {
 public:
  explicit BorderlessWindow(Ui& ui);
  void OnLoad() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnClick() override { Unload(); }

 private:
  Label hint_;
};

// A modal dialog with group frames, scroll bars and default and cancel buttons.
class GalleryDialog : public Window {
 public:
  explicit GalleryDialog(Ui& ui);
  void OnLoad() override;
  void DumpState(StateWriter& out) const override;
  bool accepted() const { return accepted_; }
  int value() const { return bar_.value(); }

 private:
  Frame frame_;
  ScrollBar bar_;
  Label low_;
  Label high_;
  Frame frame2_;
  ListBox list_;
  CommandButton ok_;
  CommandButton cancel_;
  CommandButton help_;
  bool accepted_ = false;
};

}  // namespace zbx
