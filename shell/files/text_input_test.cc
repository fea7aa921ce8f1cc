/*
 * Feeds short texts to TextInput and compares what comes out, mostly through tables of cases.
 * AllItems and AllNumbers read until the input is used up, so the tables also check where reading
 * stops and that no extra entry appears at the end.
 */
#include "shell/files/text_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zbx {
namespace {

using ::testing::ElementsAreArray;

std::vector<std::string> AllItems(std::string text) {
  TextInput input(std::move(text));
  std::vector<std::string> items;
  std::string item;
  while (input.ReadItem(&item)) items.push_back(item);
  return items;
}

// The loop tests whether a number came back, not its value, so a 0 does not end it.
std::vector<double> AllNumbers(std::string text) {
  TextInput input(std::move(text));
  std::vector<double> numbers;
  while (auto n = input.ReadNumber()) numbers.push_back(*n);
  return numbers;
}

TEST(TextInputTest, ItemsFollowTheClassicRules) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  // Delimiters end items rather than part them: a final CR LF adds nothing after "abc", but in
  // "a,b,\r\n" the line end closes a third, empty item.
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"abc\r\n", {"abc"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"  a b  ,\tc\t\r\n", {"a b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,\r\n", {"a", "b", ""}},
      {"\r\n\r\nx\r\n", {"", "", "x"}},
      {"\"a, b\",c", {"a, b", "c"}},
      {"  \" a \"  ,b", {" a ", "b"}},
      {"\"a\"junk,b", {"a", "b"}},
      {"\"line\r\nbreak\"\r\nz", {"line\r\nbreak", "z"}},
      {"\"unterminated, to the end", {"unterminated, to the end"}},
      {"\"\"\r\n", {""}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(AllItems(c.text), ElementsAreArray(c.items)) << c.text;
  }
}

TEST(TextInputTest, ShiftJisItemsSplitOnlyAtAsciiDelimiters) {
  // "ス" is 0x83 0x58 and "ソ" is 0x83 0x5C: their trail bytes are no delimiters.
  const std::string su = "\x83\x58", so = "\x83\x5c", blank = "\x81\x40";
  // The two-byte blank holds neither an ASCII space nor a tab, so it stays inside the second item.
  EXPECT_THAT(AllItems("x" + su + so + "," + "x" + blank + su + "\r\n"),
              ElementsAreArray({"x" + su + so, "x" + blank + su}));
}

TEST(TextInputTest, OneEntryPerLineOrFourPerLineReadTheSame) {
  // The second text mixes in a quoted item and one with blanks around it; the quotes and outer
  // blanks are dropped, leaving the same four items.
  EXPECT_EQ(AllItems("*練\r\n*ね(る)・レン\r\n*ねり\r\n*ね\r\n"),
            AllItems("*練,*ね(る)・レン,\"*ねり\",  *ね  \r\n"));
}

TEST(TextInputTest, NumbersEndAtBlanksCommasAndLineEnds) {
  struct Case {
    const char* text;
    std::vector<double> numbers;
  };
  // A token without leading digits still counts: "abc" gives one 0, whereas blank lines alone give
  // no number at all. In "12abc 7" the letters belong to the first token and are dropped with it.
  const Case cases[] = {
      {"", {}},
      {"\r\n  \r\n", {}},
      {" 0 \r\n 1250 \r\n-5 \r\n", {0, 1250, -5}},
      {"1 2,3\r\n4", {1, 2, 3, 4}},
      {" 32767 \r\n-32768 \r\n", {32767, -32768}},
      {"1,,2", {1, 0, 2}},
      {"12abc 7", {12, 7}},
      {"abc", {0}},
      {"1.5e2 -.5 +3", {150, -0.5, 3}},
      {"\n\n\t 9", {9}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(AllNumbers(c.text), ElementsAreArray(c.numbers)) << c.text;
  }
}

TEST(TextInputTest, LeadingNumberTakesTheLongestDecimalPrefix) {
  struct Case {
    const char* token;
    double value;
  };
  // "-0" matches 0 because negative zero compares equal to zero.
  const Case cases[] = {{"", 0},       {"-", 0},  {".", 0},   {"1e", 1}, {"1e+", 1},
                        {"2E3", 2000}, {"-0", 0}, {"007", 7}, {"1.", 1}, {"+.25x", 0.25}};
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.token), c.value) << c.token;
}

TEST(TextInputTest, OnlyTheNumbersAskedForAreRead) {
  // A player who has cleared three levels: later lines are never looked at.
  TextInput input(" 10 \r\n 20 \r\n 30 \r\n 40 \r\n garbage");
  // The third read takes the line end after 30, so the input now stands before " 40".
  for (double expected : {10, 20, 30}) EXPECT_EQ(input.ReadNumber(), expected);
  EXPECT_FALSE(input.AtEnd());
}

}  // namespace
}  // namespace zbx
