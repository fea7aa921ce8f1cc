#include "archive/store/stream_form.h"

namespace zbx {

void StreamWriter::PutU32(uint32_t value) {
  for (int i = 0; i < 4; ++i) out_->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void StreamWriter::WriteHeader(const StreamHeader& header) {
  PutU32(header.version);
  PutU32(static_cast<uint32_t>(header.extent_width));
  PutU32(static_cast<uint32_t>(header.extent_height));
  PutU32(header.stock_mask);
  if (header.stock_mask & StreamHeader::kBackColorBit) {
    PutU32(static_cast<uint32_t>(header.back_color));
  }
}

bool StreamWriter::ExchangeLong(const std::string& key, int32_t* value, int32_t def) {
  PutU32(static_cast<uint32_t>(*value));
  return true;
}

bool StreamWriter::SaveBlob(const std::string& key, std::span<const uint8_t> body) {
  PutU32(static_cast<uint32_t>(body.size()));
  out_->insert(out_->end(), body.begin(), body.end());
  return true;
}

bool StreamReader::GetU32(uint32_t* value) {
  if (in_.size() - offset_ < 4) return false;
  *value = 0;
  for (int i = 0; i < 4; ++i) *value |= static_cast<uint32_t>(in_[offset_ + i]) << (8 * i);
  offset_ += 4;
  return true;
}

bool StreamReader::ReadHeader(StreamHeader* header) {
  uint32_t width = 0, height = 0;
  if (!GetU32(&header->version) || !GetU32(&width) || !GetU32(&height) ||
      !GetU32(&header->stock_mask)) {
    return false;
  }
  header->extent_width = static_cast<int32_t>(width);
  header->extent_height = static_cast<int32_t>(height);
  if (header->stock_mask & StreamHeader::kBackColorBit) {
    uint32_t color = 0;
    if (!GetU32(&color)) return false;
    header->back_color = static_cast<int32_t>(color);
  }
  return true;
}

bool StreamReader::ExchangeLong(const std::string& key, int32_t* value, int32_t def) {
  uint32_t raw = 0;
  if (!GetU32(&raw)) return false;
  *value = static_cast<int32_t>(raw);
  return true;
}

bool StreamReader::LoadBlob(const std::string& key, std::vector<uint8_t>* body) {
  uint32_t length = 0;
  if (!GetU32(&length) || in_.size() - offset_ < length) return false;
  body->assign(in_.begin() + offset_, in_.begin() + offset_ + length);
  offset_ += length;
  return true;
}

std::vector<uint8_t> SaveArchiveStream(ArchiveStore& store, int32_t extent_width,
                                       int32_t extent_height) {
  std::vector<uint8_t> out;
  StreamWriter writer(&out);
  StreamHeader header;
  header.extent_width = extent_width;
  header.extent_height = extent_height;
  writer.WriteHeader(header);
  store.DoPropExchange(writer);
  return out;
}

bool LoadArchiveStream(std::span<const uint8_t> in, ArchiveStore* store, StreamHeader* header,
                       size_t* consumed) {
  StreamReader reader(in);
  if (!reader.ReadHeader(header)) return false;
  if (!store->DoPropExchange(reader)) return false;
  *consumed = reader.Offset();
  return true;
}

}  // namespace zbx
