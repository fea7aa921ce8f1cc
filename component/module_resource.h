#pragma once
// A module's pictures (its toolbox bitmap, its icon): records in an ELF section of their own,
// ".zbx_resources", found the same way as the version resource and read back from the module's
// path by hosts (toolbox, about box) and tools.
//
// The section is "ZBXRSRC1\0" followed by records, each a little-endian 32-bit type, 32-bit id
// and 32-bit byte count, then that many bytes. A module's build writes the section from its
// generated art (`ZBX_MODULE_RESOURCES name[] = { ... };`).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#define ZBX_MODULE_RESOURCES \
  __attribute__((section(".zbx_resources"), used, aligned(1))) static const unsigned char

namespace zbx {

inline constexpr char kModuleResourceSection[] = ".zbx_resources";
inline constexpr char kModuleResourceMagic[] = "ZBXRSRC1";

enum class ModuleResourceType : uint32_t {
  kBitmap = 2,  // a BMP file: 4 or 8 bits per pixel
  kIcon = 3,    // a BMP file: 4 or 8 bits per pixel, colour index 0 transparent
};

// The bytes of resource (type, id) in a resource block; nullopt when the block is malformed
// or holds no such resource.
std::optional<std::span<const uint8_t>> FindModuleResource(std::span<const uint8_t> block,
                                                           ModuleResourceType type, uint32_t id);

// Reads resource (type, id) from the module file at `path`.
bool ReadModuleResource(const std::string& path, ModuleResourceType type, uint32_t id,
                        std::vector<uint8_t>* bytes);

// Appends one record to a block being built (the art generator); starts the block when empty.
void AppendModuleResource(std::vector<uint8_t>* block, ModuleResourceType type, uint32_t id,
                          std::span<const uint8_t> bytes);

}  // namespace zbx
