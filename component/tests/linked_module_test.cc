// A module linked into the program: the loader creates its objects and runs its registration
// through the linked entry points, never looking for a file at its path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "component/guid.h"
#include "component/linked_module.h"
#include "component/loader.h"
#include "component/ref.h"
#include "component/status.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

constexpr char kPath[] = "/nowhere/linked-sample.so";
constexpr ZbxGuid kClsid = {0x5a42ffff, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};

int g_registrations = 0;
int g_unregistrations = 0;
int g_creations = 0;

// An object that is only an unknown.
class Plain final : public ZbxUnknown {
 public:
  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override {
    *out = nullptr;
    if (*iid != kIidUnknown) return kStatusNoInterface;
    AddRef();
    *out = this;
    return kZbxOk;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    const uint32_t refs = --refs_;
    if (refs == 0) delete this;
    return refs;
  }

 private:
  uint32_t refs_ = 1;
};

class Factory final : public ZbxClassFactory {
 public:
  ZbxStatus QueryInterface(const ZbxGuid* iid, void** out) override {
    *out = nullptr;
    if (*iid != kIidUnknown && *iid != kIidClassFactory) return kStatusNoInterface;
    *out = static_cast<ZbxClassFactory*>(this);
    return kZbxOk;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZbxStatus CreateInstance(ZbxUnknown*, const ZbxGuid* iid, void** out) override {
    ++g_creations;
    Plain* object = new Plain();
    const ZbxStatus status = object->QueryInterface(iid, out);
    object->Release();
    return status;
  }
  ZbxStatus LockServer(int32_t) override { return kZbxOk; }
};

Factory g_factory;

ZbxStatus Register() {
  ++g_registrations;
  return kZbxOk;
}
ZbxStatus Unregister() {
  ++g_unregistrations;
  return kZbxOk;
}
ZbxStatus GetClassObject(const ZbxGuid* clsid, const ZbxGuid* iid, void** out) {
  if (*clsid != kClsid) return kStatusClassNotAvailable;
  return g_factory.QueryInterface(iid, out);
}
ZbxStatus CanUnloadNow() { return kZbxOk; }

TEST(LinkedModuleTest, LoaderUsesTheLinkedEntryPointsForItsPath) {
  const fs::path root = fs::path(testing::TempDir()) / ("zbx-linked-" + std::to_string(getpid()));
  fs::remove_all(root);
  ClassRegistry registry(root);
  ClassRecord record;
  record.clsid = kClsid;
  record.prog_id = "ZBX.Linked.1";
  record.module_path = kPath;
  ASSERT_TRUE(registry.WriteClass(record));
  ModuleLoader loader(registry);

  // Not linked yet: the loader looks for the file and finds none.
  Ref<ZbxUnknown> object;
  EXPECT_EQ(loader.CreateObject("ZBX.Linked.1", kIidUnknown, object.out()), kStatusModuleNotFound);

  EXPECT_EQ(FindLinkedModule(kPath), nullptr);
  LinkModule(kPath, {&Register, &Unregister, &GetClassObject, &CanUnloadNow});
  ASSERT_NE(FindLinkedModule(kPath), nullptr);
  EXPECT_EQ(loader.CallRegistration(kPath, false), kZbxOk);
  EXPECT_EQ(loader.CallRegistration(kPath, true), kZbxOk);
  EXPECT_EQ(g_registrations, 1);
  EXPECT_EQ(g_unregistrations, 1);

  std::string error;
  EXPECT_EQ(loader.CreateObject("ZBX.Linked.1", kIidUnknown, object.out(), &error), kZbxOk)
      << error;
  EXPECT_TRUE(object);
  EXPECT_EQ(g_creations, 1);
  loader.FreeUnusedModules();  // a linked module is never closed
  Ref<ZbxUnknown> again;
  EXPECT_EQ(loader.CreateObject(FormatGuid(kClsid), kIidUnknown, again.out()), kZbxOk);
  EXPECT_EQ(g_creations, 2);
  fs::remove_all(root);
}

}  // namespace
}  // namespace zbx
