#pragma once

#include <string>
#include <vector>

#include "archive/control/qjar1_ids.h"
#include "component/guid.h"
#include "component/module.h"
#include "component/ref.h"
#include "component/status.h"
#include "component/variant.h"

namespace zbx::testing {

struct CallResult {
  ZbxStatus status = 0;
  Variant value;
  ZbxStatus error_code = 0;
  std::string error_text;
};

// One archive control created from this binary's class table, as both of its interfaces.
class ArchiveHarness {
 public:
  ArchiveHarness() {
    ZbxUnknown* object = CreateModuleObject(kClsidQJAr1Ctrl);
    object->QueryInterface(&kIidControl, control_.out());
    object->QueryInterface(&kIidDispatch, dispatch_.out());
    object->Release();
  }

  ZbxControl* control() const { return control_.get(); }
  ZbxDispatch* dispatch() const { return dispatch_.get(); }
  void Destroy() {
    control_.Reset();
    dispatch_.Reset();
  }

  CallResult Call(int32_t dispid, uint32_t kind, std::vector<Variant> args = {}) {
    std::vector<ZbxVariant> raw;
    for (const Variant& arg : args) raw.push_back(arg.raw());
    ZbxVariant result{};
    ZbxErrorInfo error{};
    CallResult out;
    out.status = dispatch_->Invoke(dispid, kind, raw.data(), static_cast<uint32_t>(raw.size()),
                                   &result, &error);
    out.value = Variant::Adopt(&result);
    out.error_code = error.code;
    out.error_text = error.description ? error.description : "";
    ClearErrorInfo(&error);
    return out;
  }

  // The path FileName gives, or "" when it fails.
  std::string FileName(const std::string& id_name) {
    CallResult r = Call(4, kZbxInvokeGet, {Variant::String(id_name)});
    return r.status == kZbxOk ? std::string(r.value.string()) : "";
  }

  std::vector<uint8_t> Save() {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (control_->Save(&data, &size, 1) != kZbxOk) return {};
    std::vector<uint8_t> bytes(data, data + size);
    ZbxFree(data);
    return bytes;
  }

 private:
  Ref<ZbxControl> control_;
  Ref<ZbxDispatch> dispatch_;
};

}  // namespace zbx::testing
