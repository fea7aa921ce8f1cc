#include "archive/control/qjar1_ctrl.h"

#include <new>
#include <stdexcept>

#include "archive/control/archive_edit_dialog.h"
#include "archive/control/archive_errors.h"
#include "archive/control/design_drawing.h"
#include "archive/control/qjar1_about_box.h"
#include "archive/control/qjar1_class.h"
#include "archive/control/store_exchange.h"
#include "component/automation_error.h"
#include "component/variant.h"

namespace zbx {
namespace {

constexpr MemberDef kMembers[] = {
    {CQJAr1Ctrl::kDispidLoadFile, "LoadFile", kMethod, kZbxEmpty, 1, {kZbxString}, {"IDName"}},
    {CQJAr1Ctrl::kDispidUnloadFile, "UnloadFile", kMethod, kZbxEmpty, 1, {kZbxString}, {"IDName"}},
    {CQJAr1Ctrl::kDispidIsLoading,
     "IsLoading",
     kZbxInvokeGet,
     kZbxBoolean,
     1,
     {kZbxString},
     {"IDName"}},
    {CQJAr1Ctrl::kDispidFileName, "FileName", kProperty, kZbxString, 1, {kZbxString}, {"IDName"}},
    {kDispidAboutBox, "AboutBox", kMethod, kZbxEmpty, 0, {}, {}},
};

[[noreturn]] void Raise(const char* text) { RaiseAutomationError(kArchiveMemberError, text); }

}  // namespace

ZbxUnknown* CQJAr1Ctrl::Create() {
  auto* control = new (std::nothrow) CQJAr1Ctrl();
  return control == nullptr ? nullptr : static_cast<ZbxControl*>(control);
}

CQJAr1Ctrl::CQJAr1Ctrl() : ControlBase(QJAr1CtrlClass(), kMembers, {}, 0, 0) {}

ZbxStatus CQJAr1Ctrl::Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args,
                             uint32_t arg_count, ZbxVariant* result, ZbxErrorInfo* error) {
  if (dispid != kDispidFileName || kind != kZbxInvokePut || arg_count != 2) {
    return ControlBase::Invoke(dispid, kind, args, arg_count, result, error);
  }
  if (result != nullptr) *result = ZbxVariant{};
  if (error != nullptr) {
    *error = ZbxErrorInfo{};
    error->code = kArchiveMemberError;
    error->description = AllocString(kDynamicLoadNotSupported);
    error->source = AllocString(class_info().prog_id);
  }
  return kStatusExceptionOccurred;
}

void CQJAr1Ctrl::InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                              Variant* result) {
  switch (member.dispid) {
    case kDispidLoadFile:
      LoadFile(args.String(0));
      break;
    case kDispidUnloadFile:
      UnloadFile(args.String(0));
      break;
    case kDispidIsLoading:
      *result = Variant::Boolean(IsLoading(args.String(0)));
      break;
    case kDispidFileName:
      if (kind == kZbxInvokePut) Raise(kDynamicLoadNotSupported);
      *result = Variant::String(FileName(args.String(0)));
      break;
    case kDispidAboutBox:
      AboutBox();
      break;
  }
}

int32_t CQJAr1Ctrl::FindOrRaise(std::string_view id_name) const {
  const int32_t index = store_.FindEntry(id_name);
  if (index < 0) Raise(kIdNameNotFound);
  return index;
}

void CQJAr1Ctrl::LoadFile(std::string_view id_name) {
  const int32_t index = FindOrRaise(id_name);
  if (store_.IsExtracted(index)) return;
  if (!store_.ExtractEntry(index)) Raise(kIdNameLoadFailed);
}

void CQJAr1Ctrl::UnloadFile(std::string_view id_name) {
  const int32_t index = FindOrRaise(id_name);
  if (!store_.IsExtracted(index)) return;
  if (!store_.ReleaseEntry(index)) Raise(kIdNameUnloadFailed);
}

bool CQJAr1Ctrl::IsLoading(std::string_view id_name) const {
  const int32_t index = store_.FindEntry(id_name);
  return index >= 0 && store_.IsExtracted(index);
}

std::string CQJAr1Ctrl::FileName(std::string_view id_name) {
  const int32_t index = FindOrRaise(id_name);
  if (!store_.IsExtracted(index) && !store_.ExtractEntry(index)) Raise(kIdNameLoadFailed);
  return store_.ExtractedPath(index);
}

void CQJAr1Ctrl::AboutBox() { ShowQJAr1AboutBox(site()); }

void CQJAr1Ctrl::DoPropExchange(PropExchange& px) {
  ExchangeVersion(px, kStateVersion);
  ExchangeStockProps(px);
  StoreExchange exchange(px);
  // A stream that is readable but holds a block no entry could have produced is refused
  // as a whole; the framework reports the state as failed.
  if (!store_.DoPropExchange(exchange) && !px.failed()) {
    throw std::runtime_error("archive state refused");
  }
}

void CQJAr1Ctrl::OnDraw(const ZbxSurface& target, const ZbxRect& view) {
  DrawDesignPlaceholder(target, view);
}

void CQJAr1Ctrl::OnProperties() {
  ArchiveEditDialog dialog(store_, site());
  dialog.Run();
}

}  // namespace zbx
