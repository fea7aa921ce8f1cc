#pragma once

#include <string>
#include <string_view>

#include "archive/store/archive_store.h"
#include "component/control_base.h"

namespace zbx {

// The file archive control: whole files kept in its stored state, handed out by name as
// temporary files that live until the entry is released or the control goes.
class CQJAr1Ctrl final : public ControlBase {
 public:
  static constexpr int32_t kDispidLoadFile = 1;
  static constexpr int32_t kDispidUnloadFile = 2;
  static constexpr int32_t kDispidIsLoading = 3;
  static constexpr int32_t kDispidFileName = 4;
  static constexpr uint32_t kStateVersion = 0x00010000;
  // Invisible at run time, activate when visible, set client site first, inside-out,
  // cannot link inside, recompose on resize.
  static constexpr uint32_t kMiscStatus = 0x20591;

  static ZbxUnknown* Create();

  // Assigning FileName fails before the value is looked at, whatever its type.
  ZbxStatus Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args, uint32_t arg_count,
                   ZbxVariant* result, ZbxErrorInfo* error) override;

 protected:
  void InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                    Variant* result) override;
  void DoPropExchange(PropExchange& px) override;
  void OnDraw(const ZbxSurface& target, const ZbxRect& view) override;
  void OnProperties() override;

 private:
  CQJAr1Ctrl();

  void LoadFile(std::string_view id_name);
  void UnloadFile(std::string_view id_name);
  bool IsLoading(std::string_view id_name) const;
  std::string FileName(std::string_view id_name);
  void AboutBox();
  int32_t FindOrRaise(std::string_view id_name) const;

  ArchiveStore store_;
};

}  // namespace zbx
