#include "component/variant.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "component/status.h"

namespace zbx {

char* AllocString(std::string_view text) {
  char* s = static_cast<char*>(ZbxAlloc(text.size() + 1));
  if (s == nullptr) return nullptr;
  std::memcpy(s, text.data(), text.size());
  s[text.size()] = '\0';
  return s;
}

void ClearVariant(ZbxVariant* v) {
  if (v->type == kZbxString) ZbxFree(v->value.string);
  if (v->type == kZbxBlob) ZbxFree(v->value.blob.data);
  *v = ZbxVariant{};
}

void ClearErrorInfo(ZbxErrorInfo* error) {
  ZbxFree(error->description);
  ZbxFree(error->source);
  *error = ZbxErrorInfo{};
}

namespace {

ZbxVariant Copy(const ZbxVariant& in) {
  ZbxVariant out = in;
  if (in.type == kZbxString) {
    out.value.string = AllocString(in.value.string ? in.value.string : "");
    if (out.value.string == nullptr) throw std::bad_alloc();
  } else if (in.type == kZbxBlob) {
    out.value.blob.data = static_cast<uint8_t*>(ZbxAlloc(in.value.blob.size));
    if (out.value.blob.data == nullptr) throw std::bad_alloc();
    if (in.value.blob.size)
      std::memcpy(out.value.blob.data, in.value.blob.data, in.value.blob.size);
  }
  return out;
}

}  // namespace

Variant Variant::Integer(int16_t value) {
  Variant v;
  v.v_.type = kZbxInteger;
  v.v_.value.integer = value;
  return v;
}
Variant Variant::Long(int32_t value) {
  Variant v;
  v.v_.type = kZbxLong;
  v.v_.value.long_value = value;
  return v;
}
Variant Variant::Boolean(bool value) {
  Variant v;
  v.v_.type = kZbxBoolean;
  v.v_.value.boolean = value ? -1 : 0;
  return v;
}
Variant Variant::Color(uint32_t value) {
  Variant v;
  v.v_.type = kZbxColor;
  v.v_.value.color = value;
  return v;
}
Variant Variant::String(std::string_view value) {
  Variant v;
  v.v_.value.string = AllocString(value);
  if (v.v_.value.string == nullptr) throw std::bad_alloc();
  v.v_.type = kZbxString;
  return v;
}
Variant Variant::Blob(const uint8_t* data, uint32_t size) {
  ZbxVariant raw{};
  raw.type = kZbxBlob;
  raw.value.blob.data = const_cast<uint8_t*>(data);
  raw.value.blob.size = size;
  Variant v;
  v.v_ = Copy(raw);
  return v;
}
Variant Variant::Adopt(ZbxVariant* raw) {
  Variant v;
  v.v_ = *raw;
  *raw = ZbxVariant{};
  return v;
}

Variant::Variant(const Variant& other) : v_(Copy(other.v_)) {}
Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    ZbxVariant copy = Copy(other.v_);
    ClearVariant(&v_);
    v_ = copy;
  }
  return *this;
}
Variant::Variant(Variant&& other) noexcept : v_(other.v_) { other.v_ = ZbxVariant{}; }
Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    ClearVariant(&v_);
    v_ = other.v_;
    other.v_ = ZbxVariant{};
  }
  return *this;
}

std::vector<uint8_t> Variant::blob() const {
  if (v_.type != kZbxBlob || v_.value.blob.size == 0) return {};
  return std::vector<uint8_t>(v_.value.blob.data, v_.value.blob.data + v_.value.blob.size);
}

void Variant::Release(ZbxVariant* out) {
  *out = v_;
  v_ = ZbxVariant{};
}

namespace {

bool IsNumeric(uint16_t type) {
  return type == kZbxInteger || type == kZbxLong || type == kZbxBoolean || type == kZbxColor;
}

int64_t NumericValue(const ZbxVariant& v) {
  switch (v.type) {
    case kZbxInteger:
      return v.value.integer;
    case kZbxLong:
      return v.value.long_value;
    case kZbxBoolean:
      return v.value.boolean;
    case kZbxColor:
      return v.value.color;
    default:
      return 0;
  }
}

}  // namespace

ZbxStatus CoerceVariant(const ZbxVariant& in, uint16_t type, Variant* out) {
  if (in.type == type) {
    ZbxVariant raw = Copy(in);
    *out = Variant::Adopt(&raw);
    return kZbxOk;
  }
  if (!IsNumeric(in.type) || !IsNumeric(type)) return kStatusTypeMismatch;
  const int64_t n = NumericValue(in);
  switch (type) {
    case kZbxInteger:
      if (n < INT16_MIN || n > INT16_MAX) return kStatusOverflow;
      *out = Variant::Integer(static_cast<int16_t>(n));
      return kZbxOk;
    case kZbxLong:
      // A colour's full 32 bits pass through unchanged.
      if (in.type != kZbxColor && (n < INT32_MIN || n > INT32_MAX)) return kStatusOverflow;
      *out = Variant::Long(static_cast<int32_t>(static_cast<uint32_t>(n)));
      return kZbxOk;
    case kZbxBoolean:
      *out = Variant::Boolean(n != 0);
      return kZbxOk;
    case kZbxColor:
      if (n < INT32_MIN || n > UINT32_MAX) return kStatusOverflow;
      *out = Variant::Color(static_cast<uint32_t>(n));
      return kZbxOk;
    default:
      return kStatusTypeMismatch;
  }
}

const char* VarTypeName(uint16_t type) {
  switch (type) {
    case kZbxEmpty:
      return "Empty";
    case kZbxInteger:
      return "Integer";
    case kZbxLong:
      return "Long";
    case kZbxString:
      return "String";
    case kZbxBoolean:
      return "Boolean";
    case kZbxColor:
      return "Color";
    case kZbxBlob:
      return "Blob";
    default:
      return "?";
  }
}

}  // namespace zbx
