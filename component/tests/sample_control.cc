// A small control module that exercises every framework service, for the framework's tests.
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "component/control_base.h"
#include "component/dialog_template.h"
#include "component/module.h"
#include "component/property_page.h"
#include "component/status.h"
#include "component/version_resource.h"

namespace zbx {
namespace {

ZBX_VERSION_RESOURCE kVersion[] =
    "ZBXVERS1\0"
    "\\StringFileInfo\\040904B0\\FileVersion\0"
    "2, 0, 0, 7\0"
    "\\StringFileInfo\\040904B0\\ProductName\0"
    "Sample\0";

constexpr ZbxGuid kLibId = {0x5a42f000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
constexpr ZbxGuid kCtrlId = {0x5a42f000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
constexpr ZbxGuid kPageId = {0x5a42f000, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};
constexpr ZbxGuid kPages[] = {kPageId};

constexpr ZbxStatus kIllegalCall = AutomationError(5);

const MemberDef kMembers[] = {
    {1, "Count", kProperty, kZbxInteger, 0, {}, {}},
    {2, "Label", kProperty, kZbxString, 0, {}, {}},
    {3, "Flag", kProperty, kZbxBoolean, 1, {kZbxInteger}, {"Index"}},
    {4, "Sum", kMethod, kZbxLong, 3, {kZbxInteger, kZbxLong, kZbxInteger}, {"a", "b", "c"}},
    {5, "Fail", kMethod, kZbxEmpty, 0, {}, {}},
    {6, "Buzz", kMethod, kZbxEmpty, 1, {kZbxInteger}, {"Value"}},
    {7, "Version", kProperty, kZbxString, 0, {}, {}},
    {8, "PickFile", kMethod, kZbxString, 0, {}, {}},
    {kDispidAboutBox, "AboutBox", kMethod, kZbxEmpty, 0, {}, {}},
};
const EventDef kEvents[] = {
    {1, "Buzzed", 1, {kZbxInteger}, {"Value"}},
};

ZbxUnknown* CreateControl();
ZbxUnknown* CreatePage();

const ClassInfo kClasses[] = {
    {kCtrlId, "ZBX.SampleCtrl.1", "Sample Control", 0x20191, false, 1, true, kPages,
     &CreateControl},
    {kPageId, "ZBX.SamplePropPage.1", "Sample Property Page", 0, false, 0, false, {}, &CreatePage},
};

class SampleControl final : public ControlBase {
 public:
  SampleControl()
      : ControlBase(kClasses[0], kMembers, kEvents, kStockBackColor,
                    kStockMouseEvents | kStockKeyEvents | kStockErrorEvent) {
    BindVariable(1, &count_);
  }

 protected:
  void InvokeMember(const MemberDef& member, uint32_t kind, const MemberArgs& args,
                    Variant* result) override {
    switch (member.dispid) {
      case 2:
        if (kind == kZbxInvokeGet)
          *result = Variant::String(label_);
        else
          label_ = args.value().string(), SetModifiedFlag();
        return;
      case 3: {
        const int16_t i = args.Integer(0);
        if (i < 0 || i >= 4) RaiseAutomationError(kIllegalCall, "Bad Array Index");
        if (kind == kZbxInvokeGet)
          *result = Variant::Boolean(flags_[i]);
        else
          flags_[i] = args.value().boolean(), SetModifiedFlag();
        return;
      }
      case 4:
        *result = Variant::Long(args.Integer(0) + args.Long(1) + args.Integer(2));
        return;
      case 5:
        RaiseAutomationError(kIllegalCall, "Illegal Function Call");
      case 6:
        FireEvent(1, {Variant::Integer(args.Integer(0))});
        return;
      case 7: {
        if (kind == kZbxInvokePut) RaiseAutomationError(kIllegalCall, "Illegal Function Call");
        std::vector<uint8_t> block;
        const auto value = ReadVersionInfo(ThisModulePath(), &block)
                               ? QueryVersionValue(block, "\\StringFileInfo\\040904B0\\FileVersion")
                               : std::nullopt;
        *result = Variant::String(value.value_or("No version information available."));
        return;
      }
      case 8: {
        ZbxFileDialogRequest request{"*.*", "All Files (*.*) | *.* ||", nullptr, 0};
        char* path = nullptr;
        std::string chosen = "(cancelled)";
        if (site() && site()->OpenFileDialog(&request, &path) == kZbxOk && path) chosen = path;
        ZbxFree(path);
        if (MessageBox("Chosen: " + chosen) < 0) chosen += " (no message box)";
        *result = Variant::String(chosen);
        return;
      }
      case kDispidAboutBox: {
        DialogTemplate about("About Sample", 200, 50, "MS Sans Serif", 8);
        about.Add(kZbxItemLabel, -1, "Sample Control", 40, 10, 100, 8);
        about.Add(kZbxItemDefaultButton, kZbxIdOk, "OK", 150, 7, 32, 14);
        RunDialog(about.get(), nullptr);
        return;
      }
    }
  }

  void OnVariableChanged(int32_t dispid) override {
    SetModifiedFlag();
    if (count_ < 0) RaiseAutomationError(kIllegalCall, "Negative Count");
  }

  void DoPropExchange(PropExchange& px) override {
    ExchangeVersion(px, 0x00010000);
    ExchangeStockProps(px);
    px.Integer("Count", &count_, 3);
    for (int i = 0; i < 4; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "Flag%d", i);
      px.Boolean(key, &flags_[i], i == 1);
    }
    std::vector<uint8_t> payload(label_.begin(), label_.end());
    px.Blob("Payload", &payload);
    if (px.IsLoading()) label_.assign(payload.begin(), payload.end());
    if (px.IsLoading() && count_ < 0) FireError(kIllegalCall, "Negative Count");
  }

 private:
  int16_t count_ = 0;
  bool flags_[4] = {};
  std::string label_;
};

class SamplePage final : public PropertyPageBase {
 public:
  SamplePage() : PropertyPageBase(MakeTemplate()) {}

 private:
  static std::unique_ptr<DialogTemplate> MakeTemplate() {
    auto t = std::make_unique<DialogTemplate>("General", 250, 62, "MS Sans Serif", 8, 0);
    t->Add(kZbxItemLabel, -1, "Nothing to set here.", 10, 10, 200, 8);
    return t;
  }
};

ZbxUnknown* CreateControl() { return static_cast<ZbxControl*>(new (std::nothrow) SampleControl()); }
ZbxUnknown* CreatePage() { return new (std::nothrow) SamplePage(); }

const ModuleInfo kModule = {{kLibId, "SampleLib", "Sample module", 1, 0}, kClasses};

}  // namespace

const ModuleInfo& ThisModule() { return kModule; }

}  // namespace zbx
