#include "component/prop_exchange.h"

#include <cstring>

#include "component/status.h"
#include "component/variant.h"

namespace zbx {

PropExchange PropExchange::StreamLoad(const uint8_t* data, size_t size) {
  PropExchange px(Mode::kLoad, nullptr);
  px.in_ = data;
  px.in_size_ = size;
  return px;
}
PropExchange PropExchange::StreamSave() { return PropExchange(Mode::kSave, nullptr); }
PropExchange PropExchange::KeyedLoad(ZbxPropertyBag* bag) { return PropExchange(Mode::kLoad, bag); }
PropExchange PropExchange::KeyedSave(ZbxPropertyBag* bag) { return PropExchange(Mode::kSave, bag); }
PropExchange PropExchange::Reset() { return PropExchange(Mode::kReset, nullptr); }

bool PropExchange::ReadBytes(void* dest, size_t count) {
  if (failed_ || in_size_ - pos_ < count) {
    failed_ = true;
    return false;
  }
  std::memcpy(dest, in_ + pos_, count);
  pos_ += count;
  return true;
}

void PropExchange::WriteBytes(const void* src, size_t count) {
  const auto* p = static_cast<const uint8_t*>(src);
  out_.insert(out_.end(), p, p + count);
}

// Little-endian regardless of the machine.
template <typename T>
bool PropExchange::StreamValue(T* value) {
  uint8_t bytes[sizeof(T)];
  if (mode_ == Mode::kSave) {
    auto v = static_cast<std::make_unsigned_t<T>>(*value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    WriteBytes(bytes, sizeof(T));
    return true;
  }
  if (!ReadBytes(bytes, sizeof(T))) return false;
  std::make_unsigned_t<T> v = 0;
  for (size_t i = 0; i < sizeof(T); ++i)
    v |= static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i);
  *value = static_cast<T>(v);
  return true;
}

bool PropExchange::KeyedRead(const char* key, uint16_t type, ZbxVariant* out) {
  ZbxVariant raw{};
  if (bag_->Read(key, &raw) != kZbxOk) return false;
  Variant stored = Variant::Adopt(&raw);
  Variant converted;
  if (CoerceVariant(stored.raw(), type, &converted) != kZbxOk) {
    failed_ = true;
    return false;
  }
  converted.Release(out);
  return true;
}

void PropExchange::KeyedWrite(const char* key, const ZbxVariant& value) {
  if (bag_->Write(key, &value) != kZbxOk) failed_ = true;
}

bool PropExchange::Integer(const char* key, int16_t* value, int16_t default_value) {
  if (mode_ == Mode::kReset) return *value = default_value, true;
  if (bag_ == nullptr) {
    if (StreamValue(value)) return true;
    *value = default_value;
    return false;
  }
  if (mode_ == Mode::kSave) return KeyedWrite(key, Variant::Integer(*value).raw()), true;
  ZbxVariant v{};
  if (!KeyedRead(key, kZbxInteger, &v)) return *value = default_value, false;
  *value = v.value.integer;
  return true;
}

bool PropExchange::Long(const char* key, int32_t* value, int32_t default_value) {
  if (mode_ == Mode::kReset) return *value = default_value, true;
  if (bag_ == nullptr) {
    if (StreamValue(value)) return true;
    *value = default_value;
    return false;
  }
  if (mode_ == Mode::kSave) return KeyedWrite(key, Variant::Long(*value).raw()), true;
  ZbxVariant v{};
  if (!KeyedRead(key, kZbxLong, &v)) return *value = default_value, false;
  *value = v.value.long_value;
  return true;
}

bool PropExchange::Boolean(const char* key, bool* value, bool default_value) {
  if (mode_ == Mode::kReset) return *value = default_value, true;
  if (bag_ == nullptr) {
    uint8_t byte = *value ? 1 : 0;
    if (StreamValue(&byte)) return *value = byte != 0, true;
    *value = default_value;
    return false;
  }
  if (mode_ == Mode::kSave) return KeyedWrite(key, Variant::Boolean(*value).raw()), true;
  ZbxVariant v{};
  if (!KeyedRead(key, kZbxBoolean, &v)) return *value = default_value, false;
  *value = v.value.boolean != 0;
  return true;
}

bool PropExchange::Blob(const char* key, std::vector<uint8_t>* value) {
  if (mode_ == Mode::kReset) return value->clear(), false;
  if (bag_ == nullptr) {
    uint32_t size = static_cast<uint32_t>(value->size());
    if (mode_ == Mode::kSave) {
      StreamValue(&size);
      WriteBytes(value->data(), value->size());
      return true;
    }
    // The length is checked against what is left before anything is allocated.
    if (!StreamValue(&size) || in_size_ - pos_ < size) {
      failed_ = true;
      value->clear();
      return false;
    }
    value->assign(in_ + pos_, in_ + pos_ + size);
    pos_ += size;
    return true;
  }
  if (mode_ == Mode::kSave) {
    KeyedWrite(key, Variant::Blob(value->data(), static_cast<uint32_t>(value->size())).raw());
    return true;
  }
  ZbxVariant v{};
  if (!KeyedRead(key, kZbxBlob, &v)) return value->clear(), false;
  Variant held = Variant::Adopt(&v);
  *value = held.blob();
  return true;
}

}  // namespace zbx
