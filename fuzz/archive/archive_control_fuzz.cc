// Any bytes as the stored stream of a new archive control, then every member on every entry
// the control accepted, a design-time paint, and the control's destruction.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/control/qjar1_ids.h"
#include "archive/store/stream_form.h"
#include "component/guid.h"
#include "component/module.h"
#include "component/ref.h"
#include "component/status.h"
#include "component/variant.h"

namespace {

void Call(ZbxDispatch* dispatch, int32_t dispid, uint32_t kind, std::vector<zbx::Variant> args) {
  std::vector<ZbxVariant> raw;
  for (const zbx::Variant& arg : args) raw.push_back(arg.raw());
  ZbxVariant result{};
  ZbxErrorInfo error{};
  dispatch->Invoke(dispid, kind, raw.data(), static_cast<uint32_t>(raw.size()), &result, &error);
  zbx::ClearVariant(&result);
  zbx::ClearErrorInfo(&error);
}

// The entries' names, read back from what the control saves.
std::vector<std::string> EntryNames(ZbxControl* control) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  std::vector<std::string> names;
  if (control->Save(&data, &size, 0) != zbx::kZbxOk) std::abort();
  zbx::ArchiveStore store;
  zbx::StreamHeader header;
  size_t used = 0;
  if (!zbx::LoadArchiveStream({data, size}, &store, &header, &used) || used != size) std::abort();
  for (int32_t i = 0; i < store.EntryCount(); ++i) names.emplace_back(store.EntryName(i));
  ZbxFree(data);
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zbx::Ref<ZbxControl> control;
  zbx::Ref<ZbxDispatch> dispatch;
  ZbxUnknown* object = zbx::CreateModuleObject(zbx::kClsidQJAr1Ctrl);
  object->QueryInterface(&zbx::kIidControl, control.out());
  object->QueryInterface(&zbx::kIidDispatch, dispatch.out());
  object->Release();

  uint32_t used = 0;
  control->Load(data, static_cast<uint32_t>(size), &used);
  if (used > size) std::abort();

  std::vector<std::string> names = EntryNames(control.get());
  names.push_back("no such entry");
  for (const std::string& name : names) {
    const zbx::Variant id = zbx::Variant::String(name);
    Call(dispatch.get(), 3, kZbxInvokeGet, {id});
    Call(dispatch.get(), 1, kZbxInvokeMethod, {id});
    Call(dispatch.get(), 4, kZbxInvokeGet, {id});
    Call(dispatch.get(), 4, kZbxInvokePut, {id, zbx::Variant::String("x")});
    Call(dispatch.get(), 2, kZbxInvokeMethod, {id});
    Call(dispatch.get(), 4, kZbxInvokeGet, {id});
  }
  Call(dispatch.get(), -552, kZbxInvokeMethod, {});

  uint32_t pixels[16 * 8] = {};
  const ZbxSurface target{pixels, 16, 8, 16};
  const ZbxRect view{-3, 2, 20, 7};
  control->Draw(&target, &view);
  return 0;
}
