// A module file's section table and version block are read from whatever file a path names.
#include <cstdint>
#include <span>

#include "component/version_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (auto section = zbx::FindVersionSection(file)) {
    zbx::QueryVersionValue(*section, "\\StringFileInfo\\040904B0\\FileVersion");
  }
  zbx::QueryVersionValue(file, "\\StringFileInfo\\040904B0\\FileVersion");
  return 0;
}
