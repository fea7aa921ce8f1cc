#include "component/module_resource.h"

#include <cstring>

#include "component/version_resource.h"

namespace zbx {

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void PutLe32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<std::span<const uint8_t>> FindModuleResource(std::span<const uint8_t> block,
                                                           ModuleResourceType type, uint32_t id) {
  constexpr size_t kMagic = sizeof kModuleResourceMagic;  // with its NUL
  if (block.size() < kMagic || std::memcmp(block.data(), kModuleResourceMagic, kMagic) != 0) {
    return std::nullopt;
  }
  size_t at = kMagic;
  while (block.size() - at >= 12) {
    const uint32_t record_type = Le32(&block[at]);
    const uint32_t record_id = Le32(&block[at + 4]);
    const uint32_t size = Le32(&block[at + 8]);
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
  PutLe32(block, static_cast<uint32_t>(type));
  PutLe32(block, id);
  PutLe32(block, static_cast<uint32_t>(bytes.size()));
  block->insert(block->end(), bytes.begin(), bytes.end());
}

}  // namespace zbx
