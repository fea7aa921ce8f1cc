#pragma once

#include <cstddef>
#include <cstdint>

namespace zbx {

// One resource as a generated source describes it.
struct EmbeddedResource {
  const char* type;
  int id;
  const uint8_t* begin;
  const uint8_t* end;
};

// Makes `entries` (static data) known to FindResource. Generated sources call this while the
// program starts; tests may call it too. A (type, id) already known keeps its first bytes.
bool RegisterEmbeddedResources(const EmbeddedResource* entries, size_t count);

}  // namespace zbx
