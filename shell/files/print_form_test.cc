/*
 * Checks the printed form of numbers, first alone and then as lines built by TextOutput and read
 * back by TextInput.
 */
#include "shell/files/print_form.h"

#include <gtest/gtest.h>

#include "shell/files/text_input.h"
#include "shell/files/text_output.h"

namespace zbx {
namespace {

TEST(PrintFormTest, NumbersHaveASignPlaceAndOneTrailingBlank) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The blank or minus sign takes the first place, and one blank follows the digits.
  const Case cases[] = {
      {0, " 0 "}, {1250, " 1250 "}, {-5, "-5 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const Case& c : cases) EXPECT_EQ(FormatPrintNumber(c.value), c.text);
}

TEST(PrintFormTest, RecordLinesAreExactBytesAndReadBack) {
  TextOutput out;
  for (int64_t score : {0, 1250, 32767, -32768}) out.PrintNumber(score).EndLine();
  // The same text spelled as bytes: blank, "0", blank, CR, LF.
  EXPECT_EQ(out.text().substr(0, 5), std::string("\x20\x30\x20\x0d\x0a"));
  EXPECT_EQ(out.text(), " 0 \r\n 1250 \r\n 32767 \r\n-32768 \r\n");
  TextInput in(out.text());
  for (double score : {0, 1250, 32767, -32768}) EXPECT_EQ(in.ReadNumber(), score);
  // Reading the last number also took its trailing blank and CR LF, so no token is left.
  EXPECT_FALSE(in.ReadNumber().has_value());
}

}  // namespace
}  // namespace zbx
