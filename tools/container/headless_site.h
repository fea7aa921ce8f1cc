#pragma once
// The container's site for one control, without a window: a 32-bit surface the control paints
// into, deferred repaints flushed on request, events printed, and dialogs, message boxes and
// file-open requests answered from the action queue and printed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "component/site_base.h"
#include "tools/container/dialog_actions.h"
#include "tools/container/site_window.h"

namespace zbx {

class HeadlessSite final : public SiteBase {
 public:
  using Printer = std::function<void(const std::string&)>;

  HeadlessSite(std::string name, DialogActions* actions, Printer print);
  ~HeadlessSite() override;

  // Shows the control in a window: its area repaints there, and dialogs for which no action
  // is queued run as windows. Null: without a window.
  void set_window(SiteWindow* window);
  const std::string& name() const { return name_; }
  ZbxControl* control() const { return control_; }
  // The control this site holds; its events and paints go through it.
  void Attach(ZbxControl* control, ZbxDispatch* dispatch);
  void Resize(int32_t width, int32_t height);
  // The control's module: its icon resources show in the control's dialogs.
  void set_module_path(std::string path) { module_path_ = std::move(path); }
  const std::string& module_path() const { return module_path_; }
  // Paints when a repaint is due.
  void FlushPaint();
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  void set_print_events(bool on) { print_events_ = on; }
  int paint_count() const { return paints_; }

  ZbxStatus InvalidateRect(const ZbxRect* rect) override;
  ZbxStatus Refresh() override;
  ZbxStatus FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t count) override;
  ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                      int32_t* result) override;
  ZbxStatus MessageBox(const char* text, const char* caption, uint32_t flags,
                       int32_t* result) override;
  ZbxStatus OpenFileDialog(const ZbxFileDialogRequest* request, char** path) override;

 private:
  void Paint();
  std::string EventName(int32_t dispid) const;

  std::string DescribeIcon(const ZbxDialogItem& item) const;
  void PrintTemplate(const ZbxDialogTemplate& tmpl) const;
  void PrintOutcome(const DialogOutcome& outcome) const;
  DialogOutcome RunHeadless(const ZbxDialogTemplate& tmpl, ZbxDialogHandler* handler);

  std::string name_;
  std::string module_path_;
  DialogActions* actions_;
  Printer print_;
  ZbxControl* control_ = nullptr;
  ZbxDispatch* dispatch_ = nullptr;
  SiteWindow* window_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
  bool print_events_ = false;
  int paints_ = 0;
};

}  // namespace zbx
