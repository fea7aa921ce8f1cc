#include "component/site_base.h"

#include "component/guid.h"
#include "component/status.h"

namespace zbx {

ZbxStatus SiteBase::QueryInterface(const ZbxGuid* iid, void** out) {
  if (out == nullptr) return kStatusPointer;
  *out = nullptr;
  if (iid == nullptr || (*iid != kIidUnknown && *iid != kIidSite)) return kStatusNoInterface;
  AddRef();
  *out = static_cast<ZbxSite*>(this);
  return kZbxOk;
}

ZbxStatus SiteBase::InvalidateRect(const ZbxRect*) {
  repaint_pending_ = true;
  return kZbxOk;
}

ZbxStatus SiteBase::Refresh() { return kStatusNotImplemented; }

ZbxStatus SiteBase::GetAmbientBackColor(uint32_t* color) {
  if (color == nullptr) return kStatusPointer;
  *color = ambient_;
  return kZbxOk;
}

ZbxStatus SiteBase::GetViewRect(ZbxRect* rect) {
  if (rect == nullptr) return kStatusPointer;
  *rect = view_;
  return kZbxOk;
}

ZbxStatus SiteBase::FireEvent(int32_t, const ZbxVariant*, uint32_t) { return kZbxOk; }

ZbxStatus SiteBase::RunDialog(const ZbxDialogTemplate*, ZbxDialogHandler*, int32_t*) {
  return kStatusNotImplemented;
}

ZbxStatus SiteBase::MessageBox(const char*, const char*, uint32_t, int32_t*) {
  return kStatusNotImplemented;
}

ZbxStatus SiteBase::OpenFileDialog(const ZbxFileDialogRequest*, char**) {
  return kStatusNotImplemented;
}

}  // namespace zbx
