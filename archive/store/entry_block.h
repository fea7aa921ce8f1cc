#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zbx {

// One archived file as stored and held in memory, in one contiguous block:
//   [BodyLength: u32 LE][name, NUL, padding: NameFieldLength][data: DataLength]
// BodyLength counts every byte after itself, so the block is self-describing and is written
// out unchanged as the file's blob.
class EntryBlock {
 public:
  static constexpr size_t kLengthFieldSize = 4;

  // The smallest multiple of 4 greater than name_length: room for the name and its NUL.
  static constexpr size_t NameFieldLength(size_t name_length) {
    return (name_length + 4) & ~static_cast<size_t>(3);
  }

  // A block holding name (up to its first NUL) and data; nullopt when BodyLength would not
  // fit 32 bits. May throw std::bad_alloc.
  static std::optional<EntryBlock> Make(std::string_view name, std::span<const uint8_t> data);

  // A block for name whose data area is size bytes, left zeroed for the caller to fill.
  static std::optional<EntryBlock> MakeForData(std::string_view name, size_t size);

  // A block from a stored blob body (the BodyLength bytes that follow the length field).
  // Refuses a body with no NUL-terminated name inside it or shorter than its name field,
  // so that no later read can leave the block.
  static std::optional<EntryBlock> FromBody(std::span<const uint8_t> body);

  uint32_t BodyLength() const { return static_cast<uint32_t>(bytes_.size() - kLengthFieldSize); }
  std::string_view Name() const;
  std::span<const uint8_t> Data() const;
  std::span<uint8_t> MutableData();
  // What follows the length field: the blob's content.
  std::span<const uint8_t> Body() const;
  // The whole block, length field first.
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  EntryBlock(std::vector<uint8_t> bytes, size_t name_length)
      : bytes_(std::move(bytes)), name_length_(name_length) {}

  std::vector<uint8_t> bytes_;
  size_t name_length_ = 0;
};

}  // namespace zbx
