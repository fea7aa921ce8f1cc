#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zbx {

// Little-endian fields of the binary formats (BMP, WAV, module sections). Readers take bytes
// the caller has checked are there.
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t Get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint16_t Get16(std::span<const uint8_t> in, size_t at) { return Get16(in.data() + at); }
inline uint32_t Get32(std::span<const uint8_t> in, size_t at) { return Get32(in.data() + at); }

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace zbx
