#pragma once
// The Shift-JIS tables (code page 932) shift_jis.cc converts with. zbx-cp932-table writes them
// at build time from the host's iconv, so every build converts as that converter does.

#include <cstddef>
#include <cstdint>

namespace zbx::cp932 {

// A byte on its own: the code point it stands for, or one of these.
inline constexpr uint16_t kLeadByte = 0xFFFF;  // the first byte of a two-byte character
inline constexpr uint16_t kNoChar = 0xFFFE;    // no character
extern const uint16_t kSingle[256];

// The lead bytes in ascending order; the characters of the n-th lead byte are
// kPairs[n * 256 + second byte], 0 where the pair is no character.
extern const uint8_t kLeadBytes[];
extern const size_t kLeadByteCount;
extern const uint16_t kPairs[];

// Every code point the converter writes, ascending: code point << 16 | its Shift-JIS code (a
// code below 0x100 is one byte).
extern const uint32_t kEncodings[];
extern const size_t kEncodingCount;

}  // namespace zbx::cp932
