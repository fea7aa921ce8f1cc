// Any bytes as an archive control's stored stream: loading must refuse or accept without
// reading outside the input, and an accepted stream must save back to the bytes it used.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "archive/store/stream_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> in(data, size);
  zbx::ArchiveStore store;
  zbx::StreamHeader header;
  size_t consumed = 0;
  if (!zbx::LoadArchiveStream(in, &store, &header, &consumed)) return 0;

  for (int32_t i = 0; i < store.EntryCount(); ++i) {
    const zbx::EntryContentView content = store.EntryContent(i);
    if (store.FindEntry(content.name) > i) std::abort();
    volatile uint8_t sink = 0;
    for (uint8_t byte : content.data) sink = sink ^ byte;
  }
  // Extraction writes exactly the data; the store deletes the file when it goes.
  if (store.EntryCount() > 0 && store.ExtractEntry(0)) {
    struct stat info;
    if (stat(store.ExtractedPath(0).c_str(), &info) != 0 ||
        static_cast<size_t>(info.st_size) != store.EntryContent(0).data.size()) {
      std::abort();
    }
  }
  // The archive keeps no stock properties, so only a mask of 0 saves back unchanged.
  if (header.stock_mask == 0) {
    const auto saved = zbx::SaveArchiveStream(store, header.extent_width, header.extent_height);
    const auto used = in.first(consumed);
    // The version is kept on load but written fresh on save.
    if (saved.size() != used.size() ||
        !std::equal(saved.begin() + 4, saved.end(), used.begin() + 4)) {
      std::abort();
    }
  }
  return 0;
}
