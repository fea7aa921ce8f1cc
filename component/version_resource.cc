#include "component/version_resource.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace zbx {

namespace {

// A module file larger than this is not one of ours.
constexpr std::streamoff kMaxModuleBytes = 256 << 20;

template <typename T>
bool ReadLe(std::span<const uint8_t> bytes, uint64_t offset, T* value) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  *value = static_cast<T>(v);
  return true;
}

struct Section {
  uint32_t name = 0;
  uint32_t type = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
};

constexpr uint32_t kSectionNoBits = 8;

bool ReadSection(std::span<const uint8_t> file, uint64_t header, Section* s) {
  return ReadLe(file, header, &s->name) && ReadLe(file, header + 4, &s->type) &&
         ReadLe(file, header + 24, &s->offset) && ReadLe(file, header + 32, &s->size) &&
         s->offset <= file.size() && s->size <= file.size() - s->offset;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadModuleFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxModuleBytes) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<std::span<const uint8_t>> FindElfSection(std::span<const uint8_t> file,
                                                       std::string_view name) {
  // 64-bit little-endian ELF only: the platform's own modules.
  if (file.size() < 64 ||
      std::memcmp(file.data(),
                  "\x7f"
                  "ELF",
                  4) != 0 ||
      file[4] != 2 || file[5] != 1) {
    return std::nullopt;
  }
  uint64_t table = 0;
  uint16_t entry_size = 0, count = 0, names_index = 0;
  if (!ReadLe(file, 0x28, &table) || !ReadLe(file, 0x3A, &entry_size) ||
      !ReadLe(file, 0x3C, &count) || !ReadLe(file, 0x3E, &names_index) || entry_size < 64 ||
      names_index >= count) {
    return std::nullopt;
  }
  Section names;
  if (!ReadSection(file, table + uint64_t{names_index} * entry_size, &names)) return std::nullopt;
  const size_t wanted = name.size() + 1;  // with its NUL
  for (uint16_t i = 0; i < count; ++i) {
    Section s;
    if (!ReadSection(file, table + uint64_t{i} * entry_size, &s)) return std::nullopt;
    if (s.type == kSectionNoBits || s.name >= names.size || names.size - s.name < wanted) continue;
    const uint8_t* at = file.data() + names.offset + s.name;
    if (std::memcmp(at, name.data(), name.size()) == 0 && at[name.size()] == 0) {
      return file.subspan(s.offset, s.size);
    }
  }
  return std::nullopt;
}

std::optional<std::span<const uint8_t>> FindVersionSection(std::span<const uint8_t> file) {
  return FindElfSection(file, kVersionResourceSection);
}

bool ReadVersionInfo(const std::string& path, std::vector<uint8_t>* block) {
  const auto file = ReadModuleFile(path);
  if (!file) return false;
  const auto section = FindVersionSection(*file);
  if (!section || section->size() < sizeof kVersionResourceMagic ||
      std::memcmp(section->data(), kVersionResourceMagic, sizeof kVersionResourceMagic) != 0) {
    return false;
  }
  block->assign(section->begin(), section->end());
  return true;
}

uint32_t VersionInfoSize(const std::string& path) {
  std::vector<uint8_t> block;
  return ReadVersionInfo(path, &block) ? static_cast<uint32_t>(block.size()) : 0;
}

std::optional<std::string> QueryVersionValue(std::span<const uint8_t> block,
                                             std::string_view path) {
  if (block.size() < sizeof kVersionResourceMagic ||
      std::memcmp(block.data(), kVersionResourceMagic, sizeof kVersionResourceMagic) != 0) {
    return std::nullopt;
  }
  const char* p = reinterpret_cast<const char*>(block.data()) + sizeof kVersionResourceMagic;
  const char* end = reinterpret_cast<const char*>(block.data()) + block.size();
  auto next_text = [&](std::string_view* text) {
    const void* nul = std::memchr(p, '\0', static_cast<size_t>(end - p));
    if (nul == nullptr) return false;
    *text = std::string_view(p, static_cast<const char*>(nul) - p);
    p = static_cast<const char*>(nul) + 1;
    return true;
  };
  std::string_view key, value;
  while (p < end && next_text(&key) && !key.empty() && next_text(&value)) {
    if (key == path) return std::string(value);
  }
  return std::nullopt;
}

}  // namespace zbx
