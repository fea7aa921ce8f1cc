#include "shell/text/shift_jis.h"

#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "shell/text/utf8.h"

namespace zbx {
namespace {

constexpr char kShiftJis[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

void Report(EncodingError* error, size_t offset, std::string message) {
  if (error != nullptr) *error = {offset, std::move(message)};
}

// One converter per direction and thread, opened on first use: opening costs far more than
// converting a short item.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Reset() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> Convert(Converter& converter, std::string_view input, const char* to,
                                   const char* from, EncodingError* error) {
  if (!converter.ok()) {
    Report(error, 0, std::string("no converter from ") + from + " to " + to);
    return std::nullopt;
  }
  iconv_t cd = converter.Reset();
  std::string output(input.size() * 2 + 16, '\0');
  // iconv takes a non-const input pointer but never writes through it.
  char* in = const_cast<char*>(input.data());
  size_t in_left = input.size();
  size_t out_used = 0;
  std::optional<std::string> result;
  while (true) {
    char* out = output.data() + out_used;
    size_t out_left = output.size() - out_used;
    size_t rc = iconv(cd, in_left == 0 ? nullptr : &in, &in_left, &out, &out_left);
    out_used = output.size() - out_left;
    if (rc != static_cast<size_t>(-1)) {
      if (in_left == 0) {
        output.resize(out_used);
        result = std::move(output);
        break;
      }
      continue;
    }
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
      continue;
    }
    size_t offset = input.size() - in_left;
    Report(error, offset,
           errno == EINVAL ? "text ends inside a character"
                           : std::string("cannot convert the character at byte ") +
                                 std::to_string(offset) + " from " + from + " to " + to);
    break;
  }
  return result;
}

}  // namespace

std::optional<std::string> ShiftJisToUtf8(std::string_view sjis, EncodingError* error) {
  thread_local Converter converter(kUtf8, kShiftJis);
  return Convert(converter, sjis, kUtf8, kShiftJis, error);
}

std::optional<std::string> Utf8ToShiftJis(std::string_view utf8, EncodingError* error) {
  thread_local Converter converter(kShiftJis, kUtf8);
  return Convert(converter, utf8, kShiftJis, kUtf8, error);
}

std::optional<size_t> ShiftJisWidth(std::string_view utf8, EncodingError* error) {
  std::optional<std::string> sjis = Utf8ToShiftJis(utf8, error);
  if (!sjis) return std::nullopt;
  return sjis->size();
}

std::optional<size_t> ShiftJisWidth(char32_t c) {
  if (c < 0x80) return 1;  // ASCII stands for itself
  return ShiftJisWidth(EncodeUtf8(c));
}

}  // namespace zbx
