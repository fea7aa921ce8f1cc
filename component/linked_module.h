#pragma once
// Modules linked into the program itself, for hosts that cannot open module files (the browser
// build links both controls in). A ModuleLoader that meets a linked module's path in the class
// registry calls its entry points instead of opening a file there.

#include <string>

#include "component/abi.h"

namespace zbx {

// The four entry points of a module.
struct LinkedModule {
  ZbxRegisterServerFn register_server = nullptr;
  ZbxRegisterServerFn unregister_server = nullptr;
  ZbxGetClassObjectFn get_class_object = nullptr;
  ZbxCanUnloadNowFn can_unload_now = nullptr;
};

// Makes `module` the module at `path` (absolute) for every loader of this program.
void LinkModule(const std::string& path, const LinkedModule& module);

// The module linked at `path`, or null.
const LinkedModule* FindLinkedModule(const std::string& path);

}  // namespace zbx
