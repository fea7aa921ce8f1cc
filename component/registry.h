#pragma once
// The per-user class registry: one small text file per class and per type library under
// $XDG_DATA_HOME/zubrix-registry (default ~/.local/share/zubrix-registry).
//
//   classes/{CLSID}.reg    key=value lines: clsid, progid, name, module, misc_status,
//                          threading, insertable, toolbox_bitmap, typelib, typelib_version, pages
//   typelibs/{LIBID}.reg   libid, name, help, version, module

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/abi.h"

namespace zbx {

struct ClassRecord {
  ZbxGuid clsid{};
  std::string prog_id;
  std::string type_name;
  std::string module_path;
  uint32_t misc_status = 0;
  std::string threading = "Apartment";
  bool insertable = false;
  int32_t toolbox_bitmap = 0;
  std::optional<ZbxGuid> typelib;
  uint16_t typelib_major = 0;
  uint16_t typelib_minor = 0;
  std::vector<ZbxGuid> pages;
};

struct TypeLibRecord {
  ZbxGuid libid{};
  std::string name;
  std::string help;
  uint16_t major = 0;
  uint16_t minor = 0;
  std::string module_path;
};

std::string FormatClassRecord(const ClassRecord& record);
// nullopt when the text lacks a valid clsid or holds a malformed value.
std::optional<ClassRecord> ParseClassRecord(std::string_view text);
std::string FormatTypeLibRecord(const TypeLibRecord& record);
std::optional<TypeLibRecord> ParseTypeLibRecord(std::string_view text);

class ClassRegistry {
 public:
  explicit ClassRegistry(std::filesystem::path root) : root_(std::move(root)) {}
  // The registry of the current user, from XDG_DATA_HOME or HOME.
  static ClassRegistry ForUser();

  const std::filesystem::path& root() const { return root_; }

  bool WriteClass(const ClassRecord& record) const;
  bool RemoveClass(const ZbxGuid& clsid) const;
  std::optional<ClassRecord> FindClass(const ZbxGuid& clsid) const;
  // Program ids compare ignoring ASCII case.
  std::optional<ClassRecord> FindProgId(std::string_view prog_id) const;
  std::vector<ClassRecord> Classes() const;

  bool WriteTypeLib(const TypeLibRecord& record) const;
  bool RemoveTypeLib(const ZbxGuid& libid) const;
  std::optional<TypeLibRecord> FindTypeLib(const ZbxGuid& libid) const;

 private:
  std::filesystem::path ClassPath(const ZbxGuid& clsid) const;
  std::filesystem::path TypeLibPath(const ZbxGuid& libid) const;
  void RemoveEmptyFolders() const;

  std::filesystem::path root_;
};

}  // namespace zbx
