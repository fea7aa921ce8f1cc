#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "component/abi.h"
#include "component/loader.h"
#include "component/ref.h"
#include "component/variant.h"

namespace zbx {

class HostedView;
struct PixelRegion;

// A failure reported by a hosted control (an automation error or a framework status). The
// game traps none: it ends the program with the message.
class ControlError : public std::runtime_error {
 public:
  ControlError(int32_t code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int32_t code() const { return code_; }

 private:
  int32_t code_;
};

// A control created from its registered class and placed in a window through a HostedView:
// the view gives it its target surface and view rectangle, its repaint requests become the
// view's deferred paints and its refreshes the view's immediate ones. Members are called late
// bound, by dispatch id. Without a view the control is invisible (it draws nowhere).
class HostedControl {
 public:
  // class_name: "{CLSID}" or a program id. Throws ControlError when it cannot be created.
  HostedControl(ModuleLoader& loader, std::string_view class_name, HostedView* view);
  ~HostedControl();
  HostedControl(const HostedControl&) = delete;
  HostedControl& operator=(const HostedControl&) = delete;

  // A new control at its defaults, or one loaded from its stored stream form (used whole).
  void InitNew();
  void Load(std::span<const uint8_t> state);

  Variant Get(int32_t dispid, std::initializer_list<Variant> args = {});
  void Put(int32_t dispid, std::initializer_list<Variant> args, const Variant& value);
  Variant Call(int32_t dispid, std::initializer_list<Variant> args = {});

  ZbxControl* control() const { return control_.get(); }
  ZbxDispatch* dispatch() const { return dispatch_.get(); }
  HostedView* view() const { return view_; }

 private:
  class Site;

  Variant Invoke(int32_t dispid, uint32_t kind, const ZbxVariant* args, uint32_t count);
  void Paint(const PixelRegion& target);

  HostedView* view_;
  std::unique_ptr<Site> site_;
  Ref<ZbxControl> control_;
  Ref<ZbxDispatch> dispatch_;
};

}  // namespace zbx
