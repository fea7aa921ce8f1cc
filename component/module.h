#pragma once
// The module side: the table of classes a module offers and the four entry points built on it.
// A module defines ThisModule() and links the object library zbx_component_entry, which
// exports DllRegisterServer, DllUnregisterServer, DllGetClassObject and DllCanUnloadNow.

#include <cstdint>
#include <span>
#include <string>

#include "component/abi.h"

namespace zbx {

struct ClassInfo {
  ZbxGuid clsid;
  const char* prog_id;
  const char* type_name;
  uint32_t misc_status;
  bool insertable;
  int32_t toolbox_bitmap;  // 0: none
  bool uses_typelib;
  std::span<const ZbxGuid> pages;
  // A new object with one reference, or null when memory runs out.
  ZbxUnknown* (*create)();
};

struct TypeLibInfo {
  ZbxGuid libid;
  const char* name;
  const char* help;
  uint16_t major;
  uint16_t minor;
};

struct ModuleInfo {
  TypeLibInfo typelib;
  std::span<const ClassInfo> classes;
};

// Defined by each module.
const ModuleInfo& ThisModule();

// The full path of the module file this code is linked into.
std::string ThisModulePath();
const ClassInfo* FindModuleClass(const ZbxGuid& clsid);
// Creates an object of one of this module's classes without going through the registry.
ZbxUnknown* CreateModuleObject(const ZbxGuid& clsid);

// Live objects and server locks, for DllCanUnloadNow.
void ModuleObjectCreated();
void ModuleObjectDestroyed();
int32_t ModuleObjectCount();

ZbxStatus ModuleRegisterServer();
ZbxStatus ModuleUnregisterServer();
ZbxStatus ModuleGetClassObject(const ZbxGuid* clsid, const ZbxGuid* iid, void** out);
ZbxStatus ModuleCanUnloadNow();

// Counts an object for the module's lifetime and holds its reference count.
class ObjectLife {
 public:
  ObjectLife() { ModuleObjectCreated(); }
  ~ObjectLife() { ModuleObjectDestroyed(); }
  ObjectLife(const ObjectLife&) = delete;
  ObjectLife& operator=(const ObjectLife&) = delete;
  uint32_t AddRef() { return ++refs_; }
  uint32_t Release() { return --refs_; }

 private:
  uint32_t refs_ = 1;
};

}  // namespace zbx
