#include "component/property_page.h"

#include "component/guid.h"
#include "component/status.h"

namespace zbx {

PropertyPageBase::~PropertyPageBase() {
  if (object_ != nullptr) object_->Release();
}

ZbxStatus PropertyPageBase::QueryInterface(const ZbxGuid* iid, void** out) {
  if (out == nullptr) return kStatusPointer;
  *out = nullptr;
  if (iid == nullptr || (*iid != kIidUnknown && *iid != kIidPropertyPage)) {
    return kStatusNoInterface;
  }
  AddRef();
  *out = static_cast<ZbxPropertyPage*>(this);
  return kZbxOk;
}

uint32_t PropertyPageBase::Release() {
  const uint32_t refs = life_.Release();
  if (refs == 0) delete this;
  return refs;
}

ZbxStatus PropertyPageBase::GetPageInfo(const ZbxDialogTemplate** tmpl) {
  if (tmpl == nullptr) return kStatusPointer;
  *tmpl = tmpl_->get();
  return kZbxOk;
}

ZbxStatus PropertyPageBase::SetObject(ZbxUnknown* object) {
  if (object != nullptr) object->AddRef();
  if (object_ != nullptr) object_->Release();
  object_ = object;
  return kZbxOk;
}

}  // namespace zbx
