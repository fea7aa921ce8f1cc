#include "shell/text/shift_jis.h"

#include <algorithm>
#include <cstdint>

#include "shell/text/cp932_table.h"
#include "shell/text/utf8.h"

namespace zbx {
namespace {

constexpr char kShiftJis[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

void Report(EncodingError* error, size_t offset, std::string message) {
  if (error != nullptr) *error = {offset, std::move(message)};
}

void ReportCutOff(EncodingError* error, size_t offset) {
  Report(error, offset, "text ends inside a character");
}

void ReportInvalid(EncodingError* error, size_t offset, const char* from, const char* to) {
  Report(error, offset,
         std::string("cannot convert the character at byte ") + std::to_string(offset) + " from " +
             from + " to " + to);
}

// The code point of the two-byte character `lead` `trail`; 0 when there is none.
uint16_t PairCodePoint(uint8_t lead, uint8_t trail) {
  const uint8_t* end = cp932::kLeadBytes + cp932::kLeadByteCount;
  const uint8_t* row = std::lower_bound(cp932::kLeadBytes, end, lead);
  if (row == end || *row != lead) return 0;
  return cp932::kPairs[static_cast<size_t>(row - cp932::kLeadBytes) * 256 + trail];
}

// The Shift-JIS code of a code point (below 0x100: one byte); nothing when it has none.
std::optional<uint16_t> EncodeCodePoint(char32_t c) {
  if (c > 0xFFFF) return std::nullopt;
  const uint32_t* end = cp932::kEncodings + cp932::kEncodingCount;
  const uint32_t* it = std::lower_bound(cp932::kEncodings, end, static_cast<uint32_t>(c) << 16);
  if (it == end || (*it >> 16) != c) return std::nullopt;
  return static_cast<uint16_t>(*it & 0xFFFF);
}

enum class Utf8Step { kChar, kCutOff, kInvalid };

// Reads the UTF-8 character at `i` as iconv does: a sequence the text ends inside of is cut off
// as long as the bytes so far could continue it (lead bytes of the old five- and six-byte forms
// included); a complete one must be the shortest form of a code point up to U+10FFFF that is no
// surrogate.
Utf8Step ReadUtf8(std::string_view s, size_t i, char32_t* c, size_t* length) {
  const uint8_t lead = static_cast<uint8_t>(s[i]);
  if (lead < 0x80) {
    *c = lead;
    *length = 1;
    return Utf8Step::kChar;
  }
  if (lead < 0xC2 || lead > 0xFD) return Utf8Step::kInvalid;
  const size_t len = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
  uint32_t value = lead & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) return Utf8Step::kCutOff;
    const uint8_t b = static_cast<uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) return Utf8Step::kInvalid;
    value = (value << 6) | (b & 0x3F);
  }
  constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (len > 4 || value < kShortest[len] || value > 0x10FFFF ||
      (value >= 0xD800 && value < 0xE000)) {
    return Utf8Step::kInvalid;
  }
  *c = value;
  *length = len;
  return Utf8Step::kChar;
}

}  // namespace

std::optional<std::string> ShiftJisToUtf8(std::string_view sjis, EncodingError* error) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  for (size_t i = 0; i < sjis.size();) {
    const uint8_t b = static_cast<uint8_t>(sjis[i]);
    const uint16_t single = cp932::kSingle[b];
    if (single == cp932::kLeadByte) {
      if (i + 1 == sjis.size()) {
        ReportCutOff(error, i);
        return std::nullopt;
      }
      const uint16_t c = PairCodePoint(b, static_cast<uint8_t>(sjis[i + 1]));
      if (c == 0) {
        ReportInvalid(error, i, kShiftJis, kUtf8);
        return std::nullopt;
      }
      out += EncodeUtf8(c);
      i += 2;
    } else if (single == cp932::kNoChar) {
      ReportInvalid(error, i, kShiftJis, kUtf8);
      return std::nullopt;
    } else {
      out += EncodeUtf8(single);
      ++i;
    }
  }
  return out;
}

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8, EncodingError* error) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    size_t length = 0;
    const Utf8Step step = ReadUtf8(utf8, i, &c, &length);
    if (step == Utf8Step::kCutOff) {
      ReportCutOff(error, i);
      return std::nullopt;
    }
    const std::optional<uint16_t> code =
        step == Utf8Step::kChar ? EncodeCodePoint(c) : std::nullopt;
    if (!code) {
      ReportInvalid(error, i, kUtf8, kShiftJis);
      return std::nullopt;
    }
    if (*code > 0xFF) out += static_cast<char>(*code >> 8);
    out += static_cast<char>(*code & 0xFF);
    i += length;
  }
  return out;
}

std::optional<size_t> ShiftJisWidth(std::string_view utf8, EncodingError* error) {
  std::optional<std::string> sjis = Utf8ToShiftJis(utf8, error);
  if (!sjis) return std::nullopt;
  return sjis->size();
}

std::optional<size_t> ShiftJisWidth(char32_t c) {
  if (c < 0x80) return 1;  // ASCII stands for itself
  const std::optional<uint16_t> code = EncodeCodePoint(c);
  if (!code) return std::nullopt;
  return *code > 0xFF ? 2 : 1;
}

}  // namespace zbx
