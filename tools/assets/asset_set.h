#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zbx::assets {

enum class AssetKind { kBmp8, kBmp24, kWav, kText };

struct AssetFile {
  std::string name;
  AssetKind kind;
  std::vector<uint8_t> bytes;
};

// LockedPointer.bmp shows this colour where the pointer is transparent.
inline constexpr uint32_t kPointerKey = 0xFF00FF;

// Every picture, sound and document, drawn from code: the same bytes on every run.
std::vector<AssetFile> GenerateAssets();

}  // namespace zbx::assets
