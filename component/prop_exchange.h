#pragma once
// One routine per control exchanges its stored state in every direction: loading, saving or
// resetting to defaults, in the stream form (values one after another, little-endian, no
// keys: Integer 2 bytes, Long 4, Boolean 1, blob = 4-byte length + bytes) or the keyed form
// (each value under its key in a host's property bag).

#include <cstdint>
#include <string>
#include <vector>

#include "component/abi.h"

namespace zbx {

class PropExchange {
 public:
  enum class Mode { kLoad, kSave, kReset };

  static PropExchange StreamLoad(const uint8_t* data, size_t size);
  static PropExchange StreamSave();
  static PropExchange KeyedLoad(ZbxPropertyBag* bag);
  static PropExchange KeyedSave(ZbxPropertyBag* bag);
  static PropExchange Reset();

  Mode mode() const { return mode_; }
  // True while loading or resetting: values flow into the control.
  bool IsLoading() const { return mode_ != Mode::kSave; }
  bool is_stream() const { return bag_ == nullptr; }

  // Each call moves one value. Loading a keyed value that is absent, or any value while
  // resetting, gives the default. Returns false when the value could not be had.
  bool Integer(const char* key, int16_t* value, int16_t default_value);
  bool Long(const char* key, int32_t* value, int32_t default_value);
  bool Boolean(const char* key, bool* value, bool default_value);
  // Absent or reset: the blob is emptied and the call returns false.
  bool Blob(const char* key, std::vector<uint8_t>* value);

  // A stream that ended early or a bag that refused a value.
  bool failed() const { return failed_; }
  // Stream load: bytes taken so far.
  size_t used() const { return pos_; }
  // Stream save: the bytes written.
  std::vector<uint8_t>& bytes() { return out_; }

 private:
  PropExchange(Mode mode, ZbxPropertyBag* bag) : mode_(mode), bag_(bag) {}
  bool ReadBytes(void* dest, size_t count);
  void WriteBytes(const void* src, size_t count);
  template <typename T>
  bool StreamValue(T* value);
  bool KeyedRead(const char* key, uint16_t type, ZbxVariant* out);
  void KeyedWrite(const char* key, const ZbxVariant& value);

  Mode mode_;
  ZbxPropertyBag* bag_ = nullptr;
  const uint8_t* in_ = nullptr;
  size_t in_size_ = 0;
  size_t pos_ = 0;
  std::vector<uint8_t> out_;
  bool failed_ = false;
};

}  // namespace zbx
