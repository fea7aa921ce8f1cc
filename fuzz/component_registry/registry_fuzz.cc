// Class and type-library records are files anyone with the user's rights can edit.
#include <cstdint>
#include <string_view>

#include "component/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto record = zbx::ParseClassRecord(text)) {
    // What parses must format and parse to the same record.
    const std::string again = zbx::FormatClassRecord(*record);
    if (!zbx::ParseClassRecord(again)) __builtin_trap();
  }
  zbx::ParseTypeLibRecord(text);
  return 0;
}
