#pragma once
// A property page class: a dialog template shown inside the host's property frame.

#include <memory>

#include "component/abi.h"
#include "component/dialog_template.h"
#include "component/module.h"

namespace zbx {

class PropertyPageBase : public ZbxPropertyPage {
 public:
  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override;
  uint32_t AddRef() override { return life_.AddRef(); }
  uint32_t Release() override;
  ZbxStatus GetPageInfo(const ZbxDialogTemplate** tmpl) override;
  ZbxStatus SetObject(ZbxUnknown* object) override;
  // Default: the page exchanges no values.
  ZbxStatus Apply() override { return 0; }

 protected:
  explicit PropertyPageBase(std::unique_ptr<DialogTemplate> tmpl) : tmpl_(std::move(tmpl)) {}
  virtual ~PropertyPageBase();
  ZbxUnknown* object() const { return object_; }

 private:
  std::unique_ptr<DialogTemplate> tmpl_;
  ZbxUnknown* object_ = nullptr;
  ObjectLife life_;
};

}  // namespace zbx
