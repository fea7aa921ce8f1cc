#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "component/guid.h"
#include "component/loader.h"
#include "component/ref.h"
#include "component/site_base.h"
#include "component/status.h"
#include "component/variant.h"
#include "component/version_resource.h"

extern "C" int32_t CallSumFromC(ZbxControl* control, const ZbxGuid* dispatch_iid);

namespace zbx {
namespace {

namespace fs = std::filesystem;

constexpr char kProgId[] = "ZBX.SampleCtrl.1";

// Records what the control asks of its host.
class RecordingSite final : public SiteBase {
 public:
  ZbxStatus Refresh() override {
    ++refreshes;
    return kZbxOk;
  }
  ZbxStatus FireEvent(int32_t dispid, const ZbxVariant* args, uint32_t count) override {
    std::string line = std::to_string(dispid);
    for (uint32_t i = 0; i < count; ++i) {
      if (args[i].type == kZbxString)
        line += std::string(" \"") + args[i].value.string + "\"";
      else if (args[i].type == kZbxLong)
        line += " " + std::to_string(args[i].value.long_value);
      else
        line += " " + std::to_string(args[i].value.integer);
    }
    events.push_back(line);
    return kZbxOk;
  }
  ZbxStatus RunDialog(const ZbxDialogTemplate* tmpl, ZbxDialogHandler* handler,
                      int32_t* result) override {
    dialogs.push_back(tmpl->caption);
    for (uint32_t i = 0; i < tmpl->item_count; ++i) dialog_items.push_back(tmpl->items[i].text);
    *result = kZbxIdOk;
    return kZbxOk;
  }
  ZbxStatus MessageBox(const char* text, const char* caption, uint32_t, int32_t* result) override {
    messages.push_back(text);
    *result = kZbxIdOk;
    return kZbxOk;
  }
  ZbxStatus OpenFileDialog(const ZbxFileDialogRequest* request, char** path) override {
    filters.push_back(request->filter);
    if (answer.empty()) return kZbxFalse;
    *path = AllocString(answer);
    return kZbxOk;
  }

  int refreshes = 0;
  std::vector<std::string> events, dialogs, dialog_items, messages, filters;
  std::string answer;
};

class ModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    data_home_ = fs::path(testing::TempDir()) / ("zbx-module-test-" + std::to_string(getpid()));
    fs::remove_all(data_home_);
    fs::create_directories(data_home_);
    setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    loader_ = std::make_unique<ModuleLoader>();
  }
  void TearDown() override { fs::remove_all(data_home_); }

  void Register() { ASSERT_EQ(loader_->CallRegistration(ZBX_SAMPLE_MODULE, false), kZbxOk); }

  Ref<ZbxControl> Create(const std::string& name = kProgId) {
    Ref<ZbxControl> control;
    std::string error;
    EXPECT_EQ(loader_->CreateObject(name, kIidControl, control.out(), &error), kZbxOk) << error;
    if (control) {
      control->SetSite(&site_);
      control->InitNew();
    }
    return control;
  }

  static Ref<ZbxDispatch> Dispatch(const Ref<ZbxControl>& control) {
    Ref<ZbxDispatch> dispatch;
    control->QueryInterface(&kIidDispatch, dispatch.out());
    return dispatch;
  }

  fs::path data_home_;
  std::unique_ptr<ModuleLoader> loader_;
  RecordingSite site_;
};

struct Call {
  ZbxStatus status;
  Variant result;
  ZbxStatus error_code = 0;
  std::string error_text;
};

Call Invoke(ZbxDispatch* d, int32_t dispid, uint32_t kind, std::vector<Variant> args) {
  std::vector<ZbxVariant> raw;
  for (const Variant& a : args) raw.push_back(a.raw());
  ZbxVariant result{};
  ZbxErrorInfo error{};
  Call call;
  call.status =
      d->Invoke(dispid, kind, raw.data(), static_cast<uint32_t>(raw.size()), &result, &error);
  call.result = Variant::Adopt(&result);
  call.error_code = error.code;
  call.error_text = error.description ? error.description : "";
  ClearErrorInfo(&error);
  return call;
}

TEST_F(ModuleTest, RegistrationWritesAndRemovesRecords) {
  Register();
  const ClassRegistry registry = ClassRegistry::ForUser();
  const auto record = registry.FindProgId(kProgId);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->type_name, "Sample Control");
  EXPECT_EQ(record->misc_status, 0x20191u);
  EXPECT_EQ(record->threading, "Apartment");
  EXPECT_EQ(record->module_path, fs::canonical(ZBX_SAMPLE_MODULE).string());
  ASSERT_TRUE(record->typelib);
  EXPECT_EQ(record->typelib_major, 1);
  EXPECT_EQ(record->typelib_minor, 0);
  ASSERT_EQ(record->pages.size(), 1u);
  EXPECT_EQ(registry.FindClass(record->pages[0])->type_name, "Sample Property Page");
  EXPECT_TRUE(registry.FindTypeLib(*record->typelib));

  EXPECT_EQ(loader_->CallRegistration(ZBX_SAMPLE_MODULE, true), kZbxOk);
  EXPECT_FALSE(registry.FindProgId(kProgId));
  EXPECT_FALSE(registry.FindTypeLib(*record->typelib));
}

TEST_F(ModuleTest, RegistrationFailsWhenTheRegistryCannotBeWritten) {
  // The data home is a file, so no directory can be made under it.
  const fs::path file = data_home_ / "file";
  std::ofstream(file) << "x";
  setenv("XDG_DATA_HOME", file.c_str(), 1);
  EXPECT_EQ(loader_->CallRegistration(ZBX_SAMPLE_MODULE, false), kStatusTypeLibRegistration);
}

TEST_F(ModuleTest, CreatesByProgIdOrClassIdAndUnloadsWhenReleased) {
  std::string error;
  Ref<ZbxControl> none;
  EXPECT_EQ(loader_->CreateObject(kProgId, kIidControl, none.out(), &error),
            kStatusClassNotRegistered);
  Register();
  const auto record = loader_->Resolve(kProgId);
  ASSERT_TRUE(record);
  {
    Ref<ZbxControl> a = Create();
    Ref<ZbxControl> b = Create(FormatGuid(record->clsid));
    ASSERT_TRUE(a && b);
    loader_->FreeUnusedModules();  // objects alive: the module stays
    EXPECT_EQ(Invoke(Dispatch(a).get(), 4, kZbxInvokeMethod,
                     {Variant::Integer(1), Variant::Long(2), Variant::Integer(3)})
                  .result.long_value(),
              6);
    Ref<ZbxUnknown> wrong;
    EXPECT_EQ(loader_->CreateObject(kProgId, kIidSite, wrong.out()), kStatusNoInterface);
  }
  EXPECT_EQ(site_.refs(), 0u) << "controls release their site";
  // Nothing alive: the module may go, and comes back on the next creation.
  loader_->FreeUnusedModules();
  EXPECT_EQ(dlopen(ZBX_SAMPLE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr);
  EXPECT_TRUE(Create());
}

TEST_F(ModuleTest, CCallerSeesTheSameFunctionTables) {
  Register();
  Ref<ZbxControl> control = Create();
  EXPECT_EQ(CallSumFromC(control.get(), &kIidDispatch), 6);
}

TEST_F(ModuleTest, DispatchChecksMembersArgumentsAndTypes) {
  Register();
  Ref<ZbxControl> control = Create();
  Ref<ZbxDispatch> d = Dispatch(control);
  struct Case {
    int32_t dispid;
    uint32_t kind;
    std::vector<Variant> args;
    ZbxStatus status;
  };
  const Case cases[] = {
      {99, kZbxInvokeGet, {}, kStatusMemberNotFound},
      {4, kZbxInvokeGet, {}, kStatusMemberNotFound},  // a method is not a property
      {1, kZbxInvokeMethod, {}, kStatusMemberNotFound},
      {4, kZbxInvokeMethod, {Variant::Integer(1)}, kStatusBadParamCount},
      {3, kZbxInvokePut, {Variant::Integer(1)}, kStatusBadParamCount},
      {4,
       kZbxInvokeMethod,
       {Variant::String("1"), Variant::Long(2), Variant::Integer(3)},
       kStatusTypeMismatch},
      {1, kZbxInvokePut, {Variant::Long(40000)}, kStatusOverflow},
      {1, kZbxInvokePut, {Variant::Long(400)}, kZbxOk},
      {3, kZbxInvokePut, {Variant::Integer(2), Variant::Long(5)}, kZbxOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Invoke(d.get(), c.dispid, c.kind, c.args).status, c.status) << c.dispid;
  }
  EXPECT_EQ(Invoke(d.get(), 1, kZbxInvokeGet, {}).result.integer(), 400);
  const Call flag = Invoke(d.get(), 3, kZbxInvokeGet, {Variant::Integer(2)});
  EXPECT_EQ(flag.result.type(), kZbxBoolean);
  EXPECT_EQ(flag.result.raw().value.boolean, -1) << "true crosses as -1";

  int32_t id = 0;
  EXPECT_EQ(d->GetMemberId("sum", &id), kZbxOk);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(d->GetMemberId("BackColor", &id), kZbxOk);
  EXPECT_EQ(id, -501);
  EXPECT_EQ(d->GetMemberId("Nope", &id), kStatusUnknownName);
}

TEST_F(ModuleTest, MemberErrorsCarryCodeTextAndEndTheMember) {
  Register();
  Ref<ZbxControl> control = Create();
  Ref<ZbxDispatch> d = Dispatch(control);
  Call fail = Invoke(d.get(), 5, kZbxInvokeMethod, {});
  EXPECT_EQ(fail.status, kStatusExceptionOccurred);
  EXPECT_EQ(static_cast<uint32_t>(fail.error_code), 0x800A0005u);
  EXPECT_EQ(fail.error_text, "Illegal Function Call");
  Call index = Invoke(d.get(), 3, kZbxInvokeGet, {Variant::Integer(4)});
  EXPECT_EQ(index.error_text, "Bad Array Index");
  // A member variable keeps the value even when its notification fails.
  Call negative = Invoke(d.get(), 1, kZbxInvokePut, {Variant::Integer(-5)});
  EXPECT_EQ(negative.error_text, "Negative Count");
  EXPECT_EQ(Invoke(d.get(), 1, kZbxInvokeGet, {}).result.integer(), -5);
}

TEST_F(ModuleTest, StateRoundTripsAndModifiedFlagFollowsPuts) {
  Register();
  Ref<ZbxControl> control = Create();
  Ref<ZbxDispatch> d = Dispatch(control);
  EXPECT_EQ(control->IsDirty(), kZbxFalse);
  Invoke(d.get(), 2, kZbxInvokePut, {Variant::String("abc")});
  Invoke(d.get(), -501, kZbxInvokePut, {Variant::Long(0x00123456)});
  EXPECT_EQ(control->IsDirty(), kZbxOk);

  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(control->Save(&data, &size, 1), kZbxOk);
  const std::vector<uint8_t> saved(data, data + size);
  ZbxFree(data);
  EXPECT_EQ(control->IsDirty(), kZbxFalse);
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0x01, 0x00,  // version 1.0
      0x56, 0x0A, 0x00, 0x00,  // extent 100 x 50 pixels in HIMETRIC: 2646 x 1323
      0x2B, 0x05, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // stock mask: BackColor
      0x56, 0x34, 0x12, 0x00,                          // BackColor
      0x03, 0x00,                                      // Count default 3
      0x00, 0x01, 0x00, 0x00,                          // Flag0..3, Flag1 defaults true
      0x03, 0x00, 0x00, 0x00, 'a',  'b',  'c'};
  EXPECT_EQ(saved, expected);

  // Followed by other data of the host: the control takes only its own bytes.
  std::vector<uint8_t> stored = saved;
  stored.push_back(0xEE);
  Ref<ZbxControl> copy = Create();
  uint32_t used = 0;
  ASSERT_EQ(copy->Load(stored.data(), static_cast<uint32_t>(stored.size()), &used), kZbxOk);
  EXPECT_EQ(used, saved.size());
  ASSERT_EQ(copy->Save(&data, &size, 0), kZbxOk);
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), saved);
  ZbxFree(data);
  EXPECT_EQ(Invoke(Dispatch(copy).get(), -501, kZbxInvokeGet, {}).result.color(), 0x00123456u);

  EXPECT_EQ(copy->Load(saved.data(), 10, &used), kStatusStateTooShort);
}

TEST_F(ModuleTest, LoadFiresErrorEventInsteadOfFailing) {
  Register();
  Ref<ZbxControl> control = Create();
  std::vector<uint8_t> state = {0,    0,    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // no stock
                                0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};                   // Count -1
  site_.events.clear();
  ASSERT_EQ(control->Load(state.data(), static_cast<uint32_t>(state.size()), nullptr), kZbxOk);
  ASSERT_EQ(site_.events.size(), 1u);
  EXPECT_EQ(site_.events[0], "-608 5 \"Negative Count\" -2146828283 \"ZBX.SampleCtrl.1\" 0");
}

TEST_F(ModuleTest, EventsReachTheSite) {
  Register();
  Ref<ZbxControl> control = Create();
  site_.events.clear();
  Invoke(Dispatch(control).get(), 6, kZbxInvokeMethod, {Variant::Integer(42)});
  control->OnMouse(kZbxLeftDown, kZbxStateLeft | kZbxStateShift, 10, 20);
  control->OnMouse(kZbxMouseMove, kZbxStateRight, 70000, 1);
  control->OnKey(kZbxKeyDown, 37, kZbxStateCtrl);
  control->OnKey(kZbxKeyChar, 'a', 0);
  EXPECT_EQ(site_.events, (std::vector<std::string>{"1 42", "-605 1 1 10 20", "-606 2 0 4464 1",
                                                    "-602 37 2", "-603 97"}));
  Ref<ZbxDispatch> d = Dispatch(control);
  std::vector<std::string> names;
  ZbxMemberInfo info;
  for (uint32_t i = 0; d->GetEventInfo(i, &info) == kZbxOk; ++i) names.push_back(info.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Buzzed", "MouseDown", "MouseMove", "MouseUp",
                                             "KeyDown", "KeyPress", "KeyUp", "Error"}));
}

TEST_F(ModuleTest, RepaintsDialogsAndFilesGoThroughTheSite) {
  Register();
  Ref<ZbxControl> control = Create();
  Ref<ZbxDispatch> d = Dispatch(control);
  site_.clear_repaint();
  Invoke(d.get(), -501, kZbxInvokePut, {Variant::Long(0xFF)});
  EXPECT_TRUE(site_.repaint_pending());
  Invoke(d.get(), -550, kZbxInvokeMethod, {});
  EXPECT_EQ(site_.refreshes, 1);

  std::vector<uint32_t> pixels(4 * 3, 0);
  ZbxSurface surface{pixels.data(), 4, 3, 4};
  ZbxRect view{1, 0, 3, 2};
  ASSERT_EQ(control->Draw(&surface, &view), kZbxOk);
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0, 0xFF0000, 0xFF0000, 0, 0, 0xFF0000, 0xFF0000, 0, 0, 0,
                                           0, 0}));

  Invoke(d.get(), -552, kZbxInvokeMethod, {});
  ASSERT_EQ(control->DoVerb(kZbxVerbProperties), kZbxOk);
  EXPECT_EQ(site_.dialogs, (std::vector<std::string>{"About Sample", "Sample Control Properties"}));
  EXPECT_NE(std::find(site_.dialog_items.begin(), site_.dialog_items.end(), "General"),
            site_.dialog_items.end());

  site_.answer = "/tmp/chosen.bmp";
  EXPECT_EQ(Invoke(d.get(), 8, kZbxInvokeMethod, {}).result.string(), "/tmp/chosen.bmp");
  EXPECT_EQ(site_.messages, (std::vector<std::string>{"Chosen: /tmp/chosen.bmp"}));
  EXPECT_EQ(site_.filters, (std::vector<std::string>{"All Files (*.*) | *.* ||"}));
}

TEST_F(ModuleTest, VersionResourceIsReadFromTheModuleFile) {
  std::vector<uint8_t> block;
  ASSERT_TRUE(ReadVersionInfo(ZBX_SAMPLE_MODULE, &block));
  EXPECT_EQ(QueryVersionValue(block, "\\StringFileInfo\\040904B0\\ProductName"), "Sample");
  EXPECT_FALSE(QueryVersionValue(block, "\\StringFileInfo\\040904B0\\Nothing"));
  EXPECT_EQ(VersionInfoSize("/nonexistent.so"), 0u);
  Register();
  Ref<ZbxControl> control = Create();
  EXPECT_EQ(Invoke(Dispatch(control).get(), 7, kZbxInvokeGet, {}).result.string(), "2, 0, 0, 7");
}

}  // namespace
}  // namespace zbx
