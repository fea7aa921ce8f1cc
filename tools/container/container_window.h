#pragma once
// The container's window: each control's site is an area of its client, side by side (one
// control fills it), painted by the control; mouse and key input in an area go to its
// control. Dialogs, message boxes and file-open requests become modal windows.

#include <functional>
#include <map>
#include <memory>

#include "shell/controls/hosted_view.h"
#include "shell/window/window.h"
#include "tools/container/headless_site.h"
#include "tools/container/site_window.h"

namespace zbx {

class Platform;

class ContainerWindow final : public Window, public SiteWindow {
 public:
  ContainerWindow(Ui& ui, Platform& platform);
  ~ContainerWindow() override;

  // Called when the window is closed, before it goes.
  std::function<void()> on_closed;

  void OnLoad() override;
  void OnUnload() override;
  void OnKeyDown(KeyEvent& e) override;
  void OnKeyUp(KeyEvent& e) override;

  void SiteResized(HeadlessSite* site) override;
  void SiteGone(HeadlessSite* site) override;
  void RepaintDue(HeadlessSite* site) override;
  void PresentNow(HeadlessSite* site) override;
  DialogOutcome RunDialog(const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler,
                          const std::string& module_path) override;
  int32_t MessageBox(const std::string& text, const char* caption, uint32_t flags) override;
  std::optional<std::string> OpenFile(const ZbxFileDialogRequest& request) override;

 private:
  struct Area {
    std::unique_ptr<HostedView> view;
    uint32_t buttons = 0;  // mouse buttons held, as the control's key state has them
  };

  void Layout();
  void Mouse(HeadlessSite* site, const MouseEvent& e, int action);
  void Key(KeyEvent& e, uint32_t message);

  Platform& platform_;
  std::map<HeadlessSite*, Area> areas_;
  HeadlessSite* key_target_ = nullptr;  // the control last clicked takes the keys
};

}  // namespace zbx
