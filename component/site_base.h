#pragma once
// A host's starting point for ZbxSite: reference counting and plain answers. A host overrides
// what it offers (repaints, dialogs, message boxes, file-open, events).

#include <cstdint>

#include "component/abi.h"

namespace zbx {

class SiteBase : public ZbxSite {
 public:
  SiteBase() = default;
  SiteBase(const SiteBase&) = delete;
  SiteBase& operator=(const SiteBase&) = delete;
  virtual ~SiteBase() = default;

  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override;
  // Sites live on the host's side and are owned by the host; counting only guards misuse.
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override { return refs_ > 0 ? --refs_ : 0; }

  ZbxStatus InvalidateRect(const ZbxRect* rect) override;
  ZbxStatus Refresh() override;
  ZbxStatus GetAmbientBackColor(uint32_t* color) override;
  ZbxStatus GetViewRect(ZbxRect* rect) override;
  ZbxStatus FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t arg_count) override;
  ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                      int32_t* result) override;
  ZbxStatus MessageBox(const char* text, const char* caption, uint32_t flags,
                       int32_t* result) override;
  ZbxStatus OpenFileDialog(const ZbxFileDialogRequest* request, char** path) override;

  uint32_t refs() const { return refs_; }
  bool repaint_pending() const { return repaint_pending_; }
  void clear_repaint() { repaint_pending_ = false; }
  void set_view(const ZbxRect& view) { view_ = view; }
  const ZbxRect& view() const { return view_; }
  void set_ambient_back_color(uint32_t color) { ambient_ = color; }

 private:
  uint32_t refs_ = 0;
  bool repaint_pending_ = false;
  ZbxRect view_{0, 0, 100, 50};
  uint32_t ambient_ = 0x00FFFFFF;
};

}  // namespace zbx
