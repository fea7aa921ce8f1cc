// zbx-regsvr: registers (or with -u unregisters) control modules in the user's class registry.
#include <cstdio>
#include <string>
#include <vector>

#include "component/loader.h"
#include "component/status.h"

int main(int argc, char** argv) {
  bool unregister = false;
  std::vector<std::string> modules;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-u")
      unregister = true;
    else
      modules.push_back(arg);
  }
  if (modules.empty()) {
    std::fprintf(stderr, "usage: zbx-regsvr [-u] MODULE...\n");
    return 2;
  }
  zbx::ModuleLoader loader;
  int failures = 0;
  for (const std::string& module : modules) {
    std::string error;
    const ZbxStatus status = loader.CallRegistration(module, unregister, &error);
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    if (status == zbx::kZbxOk) {
      std::printf("%s in %s succeeded.\n", entry, module.c_str());
    } else {
      ++failures;
      std::fprintf(stderr, "%s in %s failed: 0x%08X %s%s%s\n", entry, module.c_str(),
                   static_cast<uint32_t>(status), zbx::StatusText(status),
                   error.empty() ? "" : ": ", error.c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}
