/*
 * Splits text held in memory into items or numbers, moving pos_ forward through data_. Each
 * successful read also takes the delimiter after its value, so the next read starts on fresh
 * input. ReadNumber cuts out a token and leaves its value to LeadingNumber.
 */
#include "shell/files/text_input.h"

#include <cstdlib>

namespace zbx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

}  // namespace

// Finds the end of the number by hand and passes only that prefix to strtod. This keeps out forms
// that strtod would also accept, such as hex: "0x10" is cut to "0" and gives 0.
double LeadingNumber(std::string_view token) {
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  size_t digits_start = i;
  i = SkipDigits(token, i);
  size_t int_digits = i - digits_start;
  size_t frac_digits = 0;
  if (i < token.size() && token[i] == '.') {
    size_t frac_start = i + 1;
    size_t frac_end = SkipDigits(token, frac_start);
    frac_digits = frac_end - frac_start;
    // A dot counts only with a digit on one side: "1." and ".5" are numbers, "." is not.
    if (int_digits + frac_digits > 0) i = frac_end;
  }
  if (int_digits + frac_digits == 0) return 0.0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    size_t j = i + 1;
    if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
    size_t exp_end = SkipDigits(token, j);
    // An exponent without digits is left out, so "1e+" is read as "1".
    if (exp_end > j) i = exp_end;
  }
  // strtod needs a terminated copy; the prefix is plain ASCII, so the C locale reads it.
  std::string number(token.substr(0, i));
  return std::strtod(number.c_str(), nullptr);
}

void TextInput::SkipBlanks() {
  while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
}

void TextInput::ConsumeDelimiter() {
  if (At(',')) {
    ++pos_;
  } else if (At('\r')) {
    ++pos_;
    // CR LF is one delimiter; left behind, the LF would end an extra empty item.
    if (At('\n')) ++pos_;
  } else if (At('\n')) {
    ++pos_;
  }
}

void TextInput::SkipPastDelimiter() {
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  ConsumeDelimiter();
}

bool TextInput::ReadItem(std::string* item) {
  // Tested before blanks are skipped, so input holding only blanks still gives one empty item,
  // while "a," gives just "a".
  if (AtEnd()) return false;
  SkipBlanks();
  if (At('"')) {
    size_t start = ++pos_;
    size_t end = data_.find('"', start);
    // Without a closing quote the item runs to the end of the input.
    if (end == std::string::npos) end = data_.size();
    item->assign(data_, start, end - start);
    pos_ = end < data_.size() ? end + 1 : end;
    SkipPastDelimiter();
    return true;
  }
  size_t start = pos_;
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
  size_t end = pos_;
  while (end > start && IsBlank(data_[end - 1])) --end;
  item->assign(data_, start, end - start);
  ConsumeDelimiter();
  return true;
}

std::optional<double> TextInput::ReadNumber() {
  while (pos_ < data_.size() && (IsBlank(data_[pos_]) || IsLineEnd(data_[pos_]))) ++pos_;
  if (AtEnd()) return std::nullopt;
  size_t start = pos_;
  // The token may be empty: in "1,,2" the second read starts at a comma and gives 0. The comma is
  // then consumed, so repeated reads still move forward.
  while (pos_ < data_.size() && data_[pos_] != ',' && !IsBlank(data_[pos_]) &&
         !IsLineEnd(data_[pos_])) {
    ++pos_;
  }
  double value = LeadingNumber(std::string_view(data_).substr(start, pos_ - start));
  // A number that ends at a blank also takes the comma or line end after its trailing blanks,
  // so " 1250 \r\n" is one number and the next read starts on the next line.
  SkipBlanks();
  ConsumeDelimiter();
  return value;
}

}  // namespace zbx
