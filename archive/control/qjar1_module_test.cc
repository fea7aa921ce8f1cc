// The built module as a host meets it: its exports, its registration and its version resource.
#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "archive/control/qjar1_ids.h"
#include "archive/store/test_support.h"
#include "component/guid.h"
#include "component/loader.h"
#include "component/ref.h"
#include "component/status.h"
#include "component/version_resource.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

std::set<std::string> DynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only " + path;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char line[512];
  while (pipe && fgets(line, sizeof line, pipe.get())) {
    char type = 0;
    char name[400];
    if (std::sscanf(line, "%*s %c %399s", &type, name) == 2 && (type == 'T' || type == 'D')) {
      names.insert(name);
    }
  }
  return names;
}

class ScopedDataHome {
 public:
  explicit ScopedDataHome(const fs::path& path) {
    const char* old = getenv("XDG_DATA_HOME");
    if (old != nullptr) old_ = old;
    setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (old_) {
      setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(QJAr1ModuleTest, ExportsOnlyTheFourEntryPoints) {
  EXPECT_EQ(DynamicSymbols(ZBX_QJAR1_MODULE),
            (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                   "DllUnregisterServer"}));
}

TEST(QJAr1ModuleTest, VersionResourceCarriesTheModulesValues) {
  std::vector<uint8_t> block;
  ASSERT_TRUE(ReadVersionInfo(ZBX_QJAR1_MODULE, &block));
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"FileVersion", "1, 0, 0, 2"},
      {"ProductVersion", "1, 0, 0, 1"},
      {"FileDescription", "QJAr1 OLE Control Module"},
      {"ProductName", "QJAr1 OLE Control Module"},
      {"InternalName", "QJAR1"},
      {"OriginalFilename", "QJAR1.OCX"},
      {"OLESelfRegister", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QueryVersionValue(block, std::string("\\StringFileInfo\\040904B0\\") + c.key),
              std::optional<std::string>(c.value))
        << c.key;
  }
}

TEST(QJAr1ModuleTest, RegistersBothClassesAndCreatesTheControlByProgramId) {
  // The module registers itself in the per-user registry, which XDG_DATA_HOME moves here.
  testing::ScopedTempDir dir;
  ScopedDataHome data_home(dir.path());
  ModuleLoader loader{ClassRegistry::ForUser()};
  ASSERT_EQ(loader.CallRegistration(ZBX_QJAR1_MODULE, false), kZbxOk);

  const auto control = loader.registry().FindProgId("qjar1.qjar1ctrl.1");
  ASSERT_TRUE(control);
  EXPECT_TRUE(control->clsid == kClsidQJAr1Ctrl);
  EXPECT_EQ(control->type_name, "QJAr1 Control");
  EXPECT_EQ(control->misc_status, 0x20591u);
  EXPECT_EQ(control->toolbox_bitmap, 1);
  EXPECT_EQ(control->typelib_major, 1);
  EXPECT_EQ(control->typelib_minor, 0);
  ASSERT_EQ(control->pages.size(), 1u);
  EXPECT_TRUE(control->pages[0] == kClsidQJAr1PropPage);
  EXPECT_EQ(fs::canonical(control->module_path), fs::canonical(ZBX_QJAR1_MODULE));
  const auto page = loader.registry().FindClass(kClsidQJAr1PropPage);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->prog_id, "QJAR1.QJAr1PropPage.1");
  EXPECT_EQ(page->type_name, "QJAr1 Property Page");
  ASSERT_TRUE(control->typelib);
  const auto typelib = loader.registry().FindTypeLib(*control->typelib);
  ASSERT_TRUE(typelib);
  EXPECT_EQ(typelib->name, "QJAR1Lib");
  EXPECT_EQ(typelib->help, "QJAr1 OLE Control module");

  Ref<ZbxControl> created;
  ASSERT_EQ(loader.CreateObject("QJAR1.QJAr1Ctrl.1", kIidControl, created.out()), kZbxOk);
  ASSERT_EQ(created->InitNew(), kZbxOk);
  created.Reset();

  ASSERT_EQ(loader.CallRegistration(ZBX_QJAR1_MODULE, true), kZbxOk);
  EXPECT_FALSE(loader.registry().FindClass(kClsidQJAr1Ctrl));
  // The registry was the test's own, and unregistering its only module emptied it away.
  EXPECT_FALSE(fs::exists(dir.path() / "zubrix-registry"));
}

}  // namespace
}  // namespace zbx
