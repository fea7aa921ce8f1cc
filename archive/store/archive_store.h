#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/store/archive_entry.h"
#include "archive/store/property_exchange.h"

namespace zbx {

// An entry's name and data as the store holds them; valid until the store changes.
struct EntryContentView {
  std::string_view name;
  std::span<const uint8_t> data;
};

// The ordered list of archived files a control carries in its stored state, with the
// temporary files its entries are extracted to. The order is the order of adding and of
// storing. Indices passed in are ones FindEntry returned or below EntryCount.
class ArchiveStore {
 public:
  static constexpr int32_t kAddOpenFailed = -1;
  static constexpr int32_t kAddNoMemory = -2;
  // Prefix of the temporary files entries are extracted to.
  static constexpr std::string_view kTempPrefix = "QJA";

  ArchiveStore() = default;
  ArchiveStore(const ArchiveStore&) = delete;
  ArchiveStore& operator=(const ArchiveStore&) = delete;
  // Releases every entry (deleting its temporary file) in index order.
  ~ArchiveStore();

  // Appends the whole file at path under name; the new index, kAddOpenFailed when the file
  // cannot be opened, sized or read, kAddNoMemory when its block cannot be had.
  int32_t AddEntry(std::string_view name, const std::string& path);
  // Releases and removes the first entry called name; later entries move down with their
  // extraction records. False when none matches.
  bool RemoveEntry(std::string_view name);
  // Index of the first entry whose name equals name ignoring ASCII letter case, or -1.
  int32_t FindEntry(std::string_view name) const;
  int32_t EntryCount() const { return static_cast<int32_t>(entries_.size()); }
  std::string_view EntryName(int32_t index) const { return entries_[index].block.Name(); }
  EntryContentView EntryContent(int32_t index) const;
  const EntryBlock& Block(int32_t index) const { return entries_[index].block; }

  // Loads, saves or resets the entries ("NumberOfIDs", then "Bin0", "Bin1", ...). Loading and
  // resetting first release every extracted entry, then replace the list; a load that fails
  // (state ends early, a blob that is not a well-formed block, no memory) leaves the store
  // empty and gives false.
  bool DoPropExchange(PropertyExchange& exchange);

  // Writes entry index's data to a new temporary file and records its path.
  bool ExtractEntry(int32_t index);
  // Deletes the entry's temporary file (a failed delete is ignored) and empties its record;
  // false when it was not extracted.
  bool ReleaseEntry(int32_t index);
  bool IsExtracted(int32_t index) const { return !entries_[index].extraction_path.empty(); }
  const std::string& ExtractedPath(int32_t index) const { return entries_[index].extraction_path; }

 private:
  void ReleaseAll();
  bool Load(PropertyExchange& exchange);
  bool Save(PropertyExchange& exchange) const;

  std::vector<ArchiveEntry> entries_;
};

// "Bin" followed by the index in decimal.
std::string BlobKey(int32_t index);

}  // namespace zbx
