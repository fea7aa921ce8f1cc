#include "archive/store/entry_block.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zbx {
namespace {

void PutU32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string_view UpToNul(std::string_view name) {
  return name.substr(0, std::min(name.find('\0'), name.size()));
}

}  // namespace

std::optional<EntryBlock> EntryBlock::MakeForData(std::string_view name, size_t size) {
  name = UpToNul(name);
  const size_t name_field = NameFieldLength(name.size());
  if (size > std::numeric_limits<uint32_t>::max() - name_field) return std::nullopt;
  std::vector<uint8_t> bytes(kLengthFieldSize + name_field + size, 0);
  PutU32(bytes.data(), static_cast<uint32_t>(name_field + size));
  std::memcpy(bytes.data() + kLengthFieldSize, name.data(), name.size());
  return EntryBlock(std::move(bytes), name.size());
}

std::optional<EntryBlock> EntryBlock::Make(std::string_view name, std::span<const uint8_t> data) {
  auto block = MakeForData(name, data.size());
  if (block && !data.empty()) std::memcpy(block->MutableData().data(), data.data(), data.size());
  return block;
}

std::optional<EntryBlock> EntryBlock::FromBody(std::span<const uint8_t> body) {
  if (body.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  const auto nul = std::find(body.begin(), body.end(), uint8_t{0});
  if (nul == body.end()) return std::nullopt;
  const size_t name_length = static_cast<size_t>(nul - body.begin());
  if (NameFieldLength(name_length) > body.size()) return std::nullopt;
  std::vector<uint8_t> bytes(kLengthFieldSize + body.size());
  PutU32(bytes.data(), static_cast<uint32_t>(body.size()));
  std::copy(body.begin(), body.end(), bytes.begin() + kLengthFieldSize);
  return EntryBlock(std::move(bytes), name_length);
}

std::string_view EntryBlock::Name() const {
  return {reinterpret_cast<const char*>(bytes_.data() + kLengthFieldSize), name_length_};
}

std::span<const uint8_t> EntryBlock::Data() const {
  return std::span<const uint8_t>(bytes_).subspan(kLengthFieldSize + NameFieldLength(name_length_));
}

std::span<uint8_t> EntryBlock::MutableData() {
  return std::span<uint8_t>(bytes_).subspan(kLengthFieldSize + NameFieldLength(name_length_));
}

std::span<const uint8_t> EntryBlock::Body() const {
  return std::span<const uint8_t>(bytes_).subspan(kLengthFieldSize);
}

}  // namespace zbx
