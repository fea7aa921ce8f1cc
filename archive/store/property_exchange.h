#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zbx {

enum class ExchangeMode { kLoad, kSave, kReset };

// What the archive store needs of a property exchange, in the keyed or the stream form. A
// control adapts its framework's exchange to this; the stream form needs no keys and ignores
// them.
class PropertyExchange {
 public:
  virtual ~PropertyExchange() = default;

  virtual ExchangeMode Mode() const = 0;

  // Saving writes *value. Loading sets *value to the stored value, or to def when the form has
  // no such value. Resetting sets def. False when the stored state cannot be read.
  virtual bool ExchangeLong(const std::string& key, int32_t* value, int32_t def) = 0;

  // A blob is a 32-bit length followed by that many bytes; body is the bytes after the length.
  virtual bool SaveBlob(const std::string& key, std::span<const uint8_t> body) = 0;
  // False when the blob is absent or cannot be read whole.
  virtual bool LoadBlob(const std::string& key, std::vector<uint8_t>* body) = 0;
};

}  // namespace zbx
