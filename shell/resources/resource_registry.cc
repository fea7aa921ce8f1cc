#include "shell/resources/resource_registry.h"

#include <strings.h>

#include <vector>

#include "shell/resources/resources.h"

namespace zbx {
namespace {

// Built during static initialisation by generated sources, so it must exist before any of
// them runs: a function-local static does.
std::vector<EmbeddedResource>& Registry() {
  static std::vector<EmbeddedResource> registry;
  return registry;
}

bool SameType(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

const EmbeddedResource* Find(std::string_view type, int id) {
  for (const EmbeddedResource& r : Registry()) {
    if (r.id == id && SameType(r.type, type)) return &r;
  }
  return nullptr;
}

}  // namespace

bool RegisterEmbeddedResources(const EmbeddedResource* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (Find(entries[i].type, entries[i].id) == nullptr) Registry().push_back(entries[i]);
  }
  return true;
}

std::optional<std::span<const uint8_t>> FindResource(std::string_view type, int id) {
  const EmbeddedResource* r = Find(type, id);
  if (r == nullptr) return std::nullopt;
  return std::span<const uint8_t>(r->begin, r->end);
}

}  // namespace zbx
