#pragma once
// RAII around ZbxVariant and the conversions dispatch applies to arguments.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "component/abi.h"

namespace zbx {

// A copy of `text` in a new ZbxAlloc block (never null unless memory runs out).
char* AllocString(std::string_view text);
void ClearVariant(ZbxVariant* v);
void ClearErrorInfo(ZbxErrorInfo* error);

class Variant {
 public:
  Variant() : v_{} {}
  static Variant Integer(int16_t value);
  static Variant Long(int32_t value);
  static Variant Boolean(bool value);
  static Variant Color(uint32_t value);
  static Variant String(std::string_view value);
  static Variant Blob(const uint8_t* data, uint32_t size);
  // Takes over a variant whose contents the caller owned.
  static Variant Adopt(ZbxVariant* raw);

  Variant(const Variant& other);
  Variant& operator=(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() { ClearVariant(&v_); }

  uint16_t type() const { return v_.type; }
  int16_t integer() const { return v_.value.integer; }
  int32_t long_value() const { return v_.value.long_value; }
  bool boolean() const { return v_.value.boolean != 0; }
  uint32_t color() const { return v_.value.color; }
  std::string_view string() const { return v_.value.string ? v_.value.string : ""; }
  std::vector<uint8_t> blob() const;

  const ZbxVariant& raw() const { return v_; }
  // Hands the contents to a caller that will clear them.
  void Release(ZbxVariant* out);

 private:
  ZbxVariant v_;
};

// Converts a value to `type` as dispatch does for arguments: numbers and booleans convert among
// each other (kStatusOverflow when out of range), strings only to strings, blobs to blobs.
ZbxStatus CoerceVariant(const ZbxVariant& in, uint16_t type, Variant* out);

// "Integer", "Long", ... for messages and tools.
const char* VarTypeName(uint16_t type);

}  // namespace zbx
