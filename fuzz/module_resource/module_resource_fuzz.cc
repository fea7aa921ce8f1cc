// A module file's resource section, its records and the pictures in them come from whatever
// file a path or a class record names.
#include <cstdint>
#include <span>

#include "component/module_image.h"
#include "component/module_resource.h"
#include "component/version_resource.h"

namespace {

void DecodeBoth(std::span<const uint8_t> block) {
  for (auto type : {zbx::ModuleResourceType::kBitmap, zbx::ModuleResourceType::kIcon}) {
    if (auto bytes = zbx::FindModuleResource(block, type, 1)) zbx::DecodeModuleBitmap(*bytes, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (auto section = zbx::FindElfSection(file, zbx::kModuleResourceSection)) DecodeBoth(*section);
  DecodeBoth(file);
  zbx::DecodeModuleBitmap(file, 0);
  return 0;
}
