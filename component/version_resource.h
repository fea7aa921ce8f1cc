#pragma once
// A module's version resource: a block of its own inside the module file (ELF section
// ".zbx_version"), read back from the file's path the way a host or the module itself asks
// for a version value.
//
// The block is "ZBXVERS1\0" followed by pairs of NUL-terminated texts, a value path such as
// "\StringFileInfo\040904B0\FileVersion" and its value, ended by an empty path.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Put in front of a `const char name[]` definition in a module to make it the resource.
#define ZBX_VERSION_RESOURCE \
  __attribute__((section(".zbx_version"), used, aligned(1))) static const char

namespace zbx {

inline constexpr char kVersionResourceSection[] = ".zbx_version";
inline constexpr char kVersionResourceMagic[] = "ZBXVERS1";

// The bytes of the section named `name` inside an ELF file image; nullopt when it has none or
// the image is malformed.
std::optional<std::span<const uint8_t>> FindElfSection(std::span<const uint8_t> file,
                                                       std::string_view name);
std::optional<std::span<const uint8_t>> FindVersionSection(std::span<const uint8_t> file);
// A module file's bytes; nullopt when it cannot be read or is too large to be a module.
std::optional<std::vector<uint8_t>> ReadModuleFile(const std::string& path);

// Size of the module's version resource, 0 when there is none or the file cannot be read.
uint32_t VersionInfoSize(const std::string& path);
bool ReadVersionInfo(const std::string& path, std::vector<uint8_t>* block);
// The value stored under `path` in a block read above.
std::optional<std::string> QueryVersionValue(std::span<const uint8_t> block, std::string_view path);

}  // namespace zbx
