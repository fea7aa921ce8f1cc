#include "component/module_resource.h"

#include <cstring>

#include "base/little_endian.h"
#include "component/version_resource.h"

namespace zbx {

std::optional<std::span<const uint8_t>> FindModuleResource(std::span<const uint8_t> block,
                                                           ModuleResourceType type, uint32_t id) {
  constexpr size_t kMagic = sizeof kModuleResourceMagic;  // with its NUL
  if (block.size() < kMagic || std::memcmp(block.data(), kModuleResourceMagic, kMagic) != 0) {
    return std::nullopt;
  }
  size_t at = kMagic;
  while (block.size() - at >= 12) {
    const uint32_t record_type = Get32(block, at);
    const uint32_t record_id = Get32(block, at + 4);
    const uint32_t size = Get32(block, at + 8);
    at += 12;
    if (size > block.size() - at) return std::nullopt;  // a record running past the block
    if (record_type == static_cast<uint32_t>(type) && record_id == id) {
      return block.subspan(at, size);
    }
    at += size;
  }
  return std::nullopt;
}

bool ReadModuleResource(const std::string& path, ModuleResourceType type, uint32_t id,
                        std::vector<uint8_t>* bytes) {
  const auto file = ReadModuleFile(path);
  if (!file) return false;
  const auto section = FindElfSection(*file, kModuleResourceSection);
  if (!section) return false;
  const auto found = FindModuleResource(*section, type, id);
  if (!found) return false;
  bytes->assign(found->begin(), found->end());
  return true;
}

void AppendModuleResource(std::vector<uint8_t>* block, ModuleResourceType type, uint32_t id,
                          std::span<const uint8_t> bytes) {
  if (block->empty()) {
    block->insert(block->end(), kModuleResourceMagic,
                  kModuleResourceMagic + sizeof kModuleResourceMagic);
  }
  Put32(*block, static_cast<uint32_t>(type));
  Put32(*block, id);
  Put32(*block, static_cast<uint32_t>(bytes.size()));
  block->insert(block->end(), bytes.begin(), bytes.end());
}

}  // namespace zbx
