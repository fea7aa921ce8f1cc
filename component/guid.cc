#include "component/guid.h"

#include <cstdio>
#include <cstring>

namespace zbx {

const ZbxGuid kIidUnknown = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
const ZbxGuid kIidClassFactory = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
const ZbxGuid kIidDispatch = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};
const ZbxGuid kIidControl = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x04}};
const ZbxGuid kIidSite = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x05}};
const ZbxGuid kIidPropertyBag = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x06}};
const ZbxGuid kIidPropertyPage = {0x5a420000, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x07}};

std::string FormatGuid(const ZbxGuid& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1,
                g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[*pos].
bool ReadHex(std::string_view text, size_t* pos, int digits, uint32_t* value) {
  if (*pos + digits > text.size()) return false;
  uint32_t v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(text[*pos + i]);
    if (d < 0) return false;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  *pos += digits;
  *value = v;
  return true;
}

bool Expect(std::string_view text, size_t* pos, char c) {
  if (*pos >= text.size() || text[*pos] != c) return false;
  ++*pos;
  return true;
}

}  // namespace

std::optional<ZbxGuid> ParseGuid(std::string_view text) {
  if (text.size() != 38) return std::nullopt;
  ZbxGuid g{};
  size_t pos = 0;
  uint32_t v = 0;
  if (!Expect(text, &pos, '{') || !ReadHex(text, &pos, 8, &g.data1)) return std::nullopt;
  if (!Expect(text, &pos, '-') || !ReadHex(text, &pos, 4, &v)) return std::nullopt;
  g.data2 = static_cast<uint16_t>(v);
  if (!Expect(text, &pos, '-') || !ReadHex(text, &pos, 4, &v)) return std::nullopt;
  g.data3 = static_cast<uint16_t>(v);
  if (!Expect(text, &pos, '-')) return std::nullopt;
  for (int i = 0; i < 8; ++i) {
    if (i == 2 && !Expect(text, &pos, '-')) return std::nullopt;
    if (!ReadHex(text, &pos, 2, &v)) return std::nullopt;
    g.data4[i] = static_cast<uint8_t>(v);
  }
  if (!Expect(text, &pos, '}')) return std::nullopt;
  return g;
}

}  // namespace zbx

