#include "tools/questions/shift_jis.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "tools/questions/kana_text.h"

namespace zbx {

namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> src(in.begin(), in.end());
  std::vector<char> dst(in.size() * 4 + 16);
  char* inp = src.data();
  size_t inleft = src.size();
  char* outp = dst.data();
  size_t outleft = dst.size();
  const size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || inleft != 0) return false;
  out->assign(dst.data(), outp);
  return true;
}

}  // namespace

bool Utf8ToShiftJis(std::string_view utf8, std::string* sjis) {
  return Convert("CP932", "UTF-8", utf8, sjis);
}

bool ShiftJisToUtf8(std::string_view sjis, std::string* utf8) {
  return Convert("UTF-8", "CP932", sjis, utf8);
}

int CellWidth(char32_t c) {
  if (c < 0x80) return 1;
  std::string sjis;
  if (!Utf8ToShiftJis(EncodeUtf8(c), &sjis)) return 0;
  return static_cast<int>(sjis.size());
}

int CellWidth(std::u32string_view text) {
  int total = 0;
  for (char32_t c : text) {
    const int w = CellWidth(c);
    if (w == 0) return -1;
    total += w;
  }
  return total;
}

}  // namespace zbx
