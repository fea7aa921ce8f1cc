// The table-driven Shift-JIS conversion against the host's iconv, which it replaces: the same
// text, or a failure at the same byte for the same reason, for every one- and two-byte
// Shift-JIS sequence, every code point, and random byte strings.
#include <errno.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "shell/text/shift_jis.h"
#include "shell/text/utf8.h"

namespace zbx {
namespace {

// `offset` and `cut_off` matter only for a failure; on success both makers leave them at their
// defaults, because the defaulted comparison looks at all three members.
struct Outcome {
  std::optional<std::string> text;
  size_t offset = 0;
  bool cut_off = false;  // the input ends inside a character

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (o.text) return os << "text of " << o.text->size() << " bytes";
  return os << (o.cut_off ? "cut off at " : "invalid at ") << o.offset;
}

Outcome ByIconv(const char* to, const char* from, const std::string& input) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // One input byte yields at most three output bytes (0xB1 becomes a three-byte UTF-8 character),
  // so running out of room cannot pass for a conversion failure.
  std::string output(input.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char* out = output.data();
  size_t out_left = output.size();
  Outcome o;
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
    // iconv leaves `in_left` counting from the character it could not convert: for "ab\x82" one of
    // three bytes remains, so the offset is 2.
    o.offset = input.size() - in_left;
    // EINVAL means an incomplete sequence at the end, EILSEQ an invalid one. errno is read before
    // iconv_close, which may overwrite it.
    o.cut_off = errno == EINVAL;
  } else {
    output.resize(output.size() - out_left);
    o.text = output;
  }
  iconv_close(cd);
  return o;
}

Outcome ByTable(bool from_sjis, const std::string& input) {
  EncodingError error;
  Outcome o;
  o.text = from_sjis ? ShiftJisToUtf8(input, &error) : Utf8ToShiftJis(input, &error);
  if (!o.text) {
    o.offset = error.offset;
    // EncodingError carries the reason only as text, so this literal must match the one in
    // ReportCutOff word for word.
    o.cut_off = error.message == "text ends inside a character";
  }
  return o;
}

void ExpectSameAsIconv(bool from_sjis, const std::string& input) {
  const Outcome expected =
      from_sjis ? ByIconv("UTF-8", "CP932", input) : ByIconv("CP932", "UTF-8", input);
  std::string hex;
  // Unsigned, since a negative char from 0x80 up would index before the digit string.
  for (unsigned char c : input)
    hex += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
  EXPECT_EQ(ByTable(from_sjis, input), expected)
      << (from_sjis ? "from CP932: " : "to CP932: ") << hex;
}

TEST(ShiftJisIconvTest, EveryShiftJisSequenceOfOneAndTwoBytes) {
  for (int a = 0; a < 256; ++a) {
    ExpectSameAsIconv(true, std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      ExpectSameAsIconv(true, {static_cast<char>(a), static_cast<char>(b)});
    }
  }
}

TEST(ShiftJisIconvTest, EveryCodePointBetweenOtherCharacters) {
  // Steps by one up to 0x10000, then by 0x3F1: EncodeCodePoint turns down everything above 0xFFFF
  // without a table lookup, so samples do there.
  for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 0x3F1)) {
    // Surrogates have no valid UTF-8 form.
    if (c >= 0xD800 && c < 0xE000) continue;
    // With "a" in front a failure must be reported at offset 1, not 0; the "b" shows that reading
    // resumes right after the character.
    ExpectSameAsIconv(false, "a" + EncodeUtf8(c) + "b");
    // This overload has its own ASCII shortcut and skips ReadUtf8, so it is checked separately.
    const std::optional<size_t> width = ShiftJisWidth(c);
    const Outcome alone = ByIconv("CP932", "UTF-8", EncodeUtf8(c));
    EXPECT_EQ(width.has_value(), alone.text.has_value()) << static_cast<uint32_t>(c);
    if (width && alone.text) {
      EXPECT_EQ(*width, alone.text->size());
    }
  }
}

TEST(ShiftJisIconvTest, RandomBytesBothWays) {
  // Bytes where the two encodings have their edges: ASCII, UTF-8 and Shift-JIS lead and trail
  // ranges, bytes neither uses.
  const uint8_t interesting[] = {0x00, 0x20, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x8F, 0x90,
                                 0x9F, 0xA0, 0xA1, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE3,
                                 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFC, 0xFD, 0xFF, 0x40, 0x9A};
  std::mt19937 random(932);
  std::uniform_int_distribution<int> length(1, 6), pick(0, sizeof interesting - 1), any(0, 255);
  for (int n = 0; n < 200000; ++n) {
    std::string input;
    for (int i = length(random); i > 0; --i) {
      // Odd rounds draw from the edge bytes, even rounds from all 256 values.
      input += static_cast<char>(n % 2 ? interesting[pick(random)] : any(random));
    }
    ExpectSameAsIconv(true, input);
    ExpectSameAsIconv(false, input);
  }
}

}  // namespace
}  // namespace zbx
