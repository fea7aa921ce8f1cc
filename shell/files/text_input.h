#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zbx {

// Sequential text input over the whole contents of a file, with the classic item rules:
// - an item ends at a comma or at the end of a line (CR LF, LF or a lone CR);
// - blanks (spaces and tabs) before and after an item are not part of it;
// - an item that starts with a double quote runs to the closing quote (commas and line ends
//   inside are kept, the quotes are not); anything between the closing quote and the next
//   comma or line end is skipped;
// - a number is read as a token that ends at a blank, a comma or a line end, with blanks and
//   empty lines before it skipped; its value is the longest leading decimal number (0 if none).
// Items and numbers are bytes in the file's own encoding; delimiters are ASCII, which no
// Shift-JIS trail byte can be, so Shift-JIS text splits correctly before conversion.
class TextInput {
 public:
  explicit TextInput(std::string contents) : data_(std::move(contents)) {}

  // The next item into `item`; false (and `item` untouched) when the input is used up.
  bool ReadItem(std::string* item);

  // The next number; nullopt when no token is left before the end of the input.
  std::optional<double> ReadNumber();

  bool AtEnd() const { return pos_ >= data_.size(); }

 private:
  bool At(char c) const { return pos_ < data_.size() && data_[pos_] == c; }
  void SkipBlanks();
  void SkipPastDelimiter();
  void ConsumeDelimiter();

  std::string data_;
  size_t pos_ = 0;
};

// The value of the longest leading decimal number in `token` ("12x" gives 12, "x" gives 0):
// optional sign, digits, optional fraction, optional exponent.
double LeadingNumber(std::string_view token);

}  // namespace zbx
