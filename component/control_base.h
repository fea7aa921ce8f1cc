#pragma once
// The base of every control class: dispatch with argument checks and conversions, stock
// members and events, member-variable properties, events through the site, the exchange of
// stored state with the framework's own part, the modified flag, repaint requests, verbs and
// property pages. A control supplies its member table, its member bodies and its exchange.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component/abi.h"
#include "component/automation_error.h"
#include "component/member_table.h"
#include "component/module.h"
#include "component/prop_exchange.h"
#include "component/status.h"
#include "component/units.h"
#include "component/variant.h"

namespace zbx {

// A member's arguments after conversion to the declared parameter types. For a put, value()
// is the new value converted to the property's type.
class MemberArgs {
 public:
  explicit MemberArgs(std::vector<Variant> args, Variant value = {})
      : args_(std::move(args)), value_(std::move(value)) {}
  int16_t Integer(size_t i) const { return args_.at(i).integer(); }
  int32_t Long(size_t i) const { return args_.at(i).long_value(); }
  bool Boolean(size_t i) const { return args_.at(i).boolean(); }
  std::string_view String(size_t i) const { return args_.at(i).string(); }
  const Variant& value() const { return value_; }

 private:
  std::vector<Variant> args_;
  Variant value_;
};

class ControlBase : public ZbxControl, public ZbxDispatch {
 public:
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  // ZbxUnknown, shared by both interfaces.
  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override;
  uint32_t AddRef() override { return life_.AddRef(); }
  uint32_t Release() override;

  // ZbxControl.
  ZbxStatus SetSite(ZbxSite* site) override;
  ZbxStatus InitNew() override;
  ZbxStatus Load(const uint8_t* data, uint32_t size, uint32_t* used) override;
  ZbxStatus Save(uint8_t** data, uint32_t* size, int32_t clear_dirty) override;
  ZbxStatus LoadKeyed(ZbxPropertyBag* bag) override;
  ZbxStatus SaveKeyed(ZbxPropertyBag* bag, int32_t clear_dirty) override;
  ZbxStatus IsDirty() override { return modified_ ? kZbxOk : kZbxFalse; }
  ZbxStatus GetExtent(ZbxSize* extent) override;
  ZbxStatus SetExtent(const ZbxSize* extent) override;
  ZbxStatus Draw(const ZbxSurface* target, const ZbxRect* view) override;
  ZbxStatus OnMouse(uint32_t message, uint32_t key_state, int32_t x, int32_t y) override;
  ZbxStatus OnKey(uint32_t message, uint32_t key_code, uint32_t key_state) override;
  ZbxStatus DoVerb(int32_t verb) override;

  // ZbxDispatch.
  ZbxStatus Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args, uint32_t arg_count,
                   ZbxVariant* result, ZbxErrorInfo* error) override;
  ZbxStatus GetMemberId(const char* name, int32_t* dispid) override;
  ZbxStatus GetMemberInfo(uint32_t index, ZbxMemberInfo* info) override;
  ZbxStatus GetEventInfo(uint32_t index, ZbxMemberInfo* info) override;

 protected:
  ControlBase(const ClassInfo& info, std::span<const MemberDef> members,
              std::span<const EventDef> events, uint32_t stock_props, uint32_t stock_events);
  virtual ~ControlBase();

  // A member body; raises errors with RaiseAutomationError. `result` is converted to the
  // member's type afterwards.
  virtual void InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                            Variant* result) = 0;
  // The control's exchange; it calls ExchangeVersion and ExchangeStockProps first.
  virtual void DoPropExchange(PropExchange& px) = 0;
  // A new control: stock properties reset, then the exchange run with defaults.
  virtual void OnResetState();
  // Default: fill the view with BackColor.
  virtual void OnDraw(const ZbxSurface& target, const ZbxRect& view);
  // Default: the stock mouse events.
  virtual void OnMouseMessage(uint32_t message, uint32_t key_state, int32_t x, int32_t y);
  virtual void OnKeyMessage(uint32_t message, uint32_t key_code, uint32_t key_state);
  // The Properties verb. Default: the class's property pages in a frame dialog.
  virtual void OnProperties();
  virtual void OnBackColorChanged() { InvalidateControl(); }
  // After a put stored a bound member variable; may raise (the value stays stored).
  virtual void OnVariableChanged(int32_t dispid) {}

  void ExchangeVersion(PropExchange& px, uint32_t default_version);
  void ExchangeStockProps(PropExchange& px);

  void BindVariable(int32_t dispid, int16_t* variable) { variables_[dispid] = variable; }

  void FireEvent(int32_t dispid, std::initializer_list<Variant> args);
  void FireEvent(int32_t dispid, const std::vector<Variant>& args);
  // The stock error event, for errors found while stored properties load.
  void FireError(ZbxStatus code, std::string_view text);

  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  bool IsModified() const { return modified_; }
  void InvalidateControl();
  void RefreshControl();
  // True while a stored state loads: errors go to the error event instead of the caller.
  bool loading() const { return loading_; }

  uint32_t back_color() const { return back_color_; }
  uint32_t stored_version() const { return version_; }
  ZbxSite* site() const { return site_; }
  const ClassInfo& class_info() const { return info_; }

  // Runs a modal dialog through the site; -1 when there is no site or it failed.
  int32_t RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler);
  int32_t MessageBox(std::string_view text, uint32_t flags = kZbxMbOk);

 private:
  const MemberDef* FindMember(int32_t dispid) const;
  ZbxStatus InvokeChecked(const MemberDef& member, uint32_t kind, const ZbxVariant* args,
                          uint32_t arg_count, ZbxVariant* result);
  void InvokeStock(const MemberDef& member, uint32_t kind, const MemberArgs& args, Variant* result);
  ZbxStatus RunExchange(PropExchange& px);
  void FireStockMouse(uint32_t message, uint32_t key_state, int32_t x, int32_t y);

  const ClassInfo& info_;
  std::vector<MemberDef> members_;
  std::vector<EventDef> events_;
  uint32_t stock_props_;
  std::map<int32_t, int16_t*> variables_;
  ObjectLife life_;
  ZbxSite* site_ = nullptr;
  bool modified_ = false;
  bool loading_ = false;
  uint32_t back_color_ = 0x00FFFFFF;
  uint32_t version_ = 0;
  ZbxSize extent_;
};

}  // namespace zbx
