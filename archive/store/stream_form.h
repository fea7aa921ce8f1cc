#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/store/archive_store.h"
#include "archive/store/property_exchange.h"

namespace zbx {

// The framework's part at the head of a control's stream: version, extent in 0.01 mm,
// the mask of stored stock properties and, for bit 0, the background colour.
struct StreamHeader {
  static constexpr uint32_t kVersion = 0x00010000;
  static constexpr uint32_t kBackColorBit = 1;

  uint32_t version = kVersion;
  int32_t extent_width = 0;
  int32_t extent_height = 0;
  uint32_t stock_mask = 0;
  int32_t back_color = 0;
};

// Writes values one after another, little-endian, without keys.
class StreamWriter : public PropertyExchange {
 public:
  explicit StreamWriter(std::vector<uint8_t>* out) : out_(out) {}

  void WriteHeader(const StreamHeader& header);

  ExchangeMode Mode() const override { return ExchangeMode::kSave; }
  bool ExchangeLong(const std::string& key, int32_t* value, int32_t def) override;
  bool SaveBlob(const std::string& key, std::span<const uint8_t> body) override;
  bool LoadBlob(const std::string& key, std::vector<uint8_t>* body) override { return false; }

 private:
  void PutU32(uint32_t value);

  std::vector<uint8_t>* out_;
};

// Reads what StreamWriter writes; every read is checked against the end of the input.
class StreamReader : public PropertyExchange {
 public:
  explicit StreamReader(std::span<const uint8_t> in) : in_(in) {}

  bool ReadHeader(StreamHeader* header);
  // Bytes consumed so far; the host's next data starts here.
  size_t Offset() const { return offset_; }

  ExchangeMode Mode() const override { return ExchangeMode::kLoad; }
  bool ExchangeLong(const std::string& key, int32_t* value, int32_t def) override;
  bool SaveBlob(const std::string& key, std::span<const uint8_t> body) override { return false; }
  bool LoadBlob(const std::string& key, std::vector<uint8_t>* body) override;

 private:
  bool GetU32(uint32_t* value);

  std::span<const uint8_t> in_;
  size_t offset_ = 0;
};

// An archive control's whole stream: header (stock mask 0), NumberOfIDs, the blobs.
std::vector<uint8_t> SaveArchiveStream(ArchiveStore& store, int32_t extent_width,
                                       int32_t extent_height);
// Loads a stream into store; false on a short or malformed stream. *consumed gets the
// stream's length.
bool LoadArchiveStream(std::span<const uint8_t> in, ArchiveStore* store, StreamHeader* header,
                       size_t* consumed);

}  // namespace zbx
