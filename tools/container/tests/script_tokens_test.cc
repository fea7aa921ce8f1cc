#include "tools/container/script_tokens.h"

#include <gtest/gtest.h>

namespace zbx {
namespace {

TEST(ScriptTokensTest, SplitsWordsAndStrings) {
  std::string error;
  const auto tokens = SplitCommand("put  s Label = \"a \\\"b\\\" \\\\ c\"\t#3", &error);
  ASSERT_TRUE(tokens);
  ASSERT_EQ(tokens->size(), 6u);
  EXPECT_EQ((*tokens)[4].text, "a \"b\" \\ c");
  EXPECT_TRUE((*tokens)[4].quoted);
  EXPECT_EQ((*tokens)[5].text, "#3");
  for (const char* bad : {"get s \"open", "get s \"bad \\n escape\""}) {
    EXPECT_FALSE(SplitCommand(bad, &error)) << bad;
  }
}

TEST(ScriptTokensTest, ParsesAndPrintsValues) {
  struct Case {
    Token in;
    const char* printed;  // nullptr: not a value
  };
  const Case cases[] = {
      {{"-32768", false}, "-32768"},
      {{"0x10", false}, "16"},
      {{"True", false}, "True"},
      {{"False", false}, "False"},
      {{"x", true}, "\"x\""},
      {{"12x", false}, nullptr},
      {{"true", false}, nullptr},
      {{"0xFFFFFFFF", false}, "4294967295"},
      {{"99999999999", false}, nullptr},
  };
  for (const Case& c : cases) {
    const auto value = ParseValue(c.in);
    if (c.printed == nullptr) {
      EXPECT_FALSE(value) << c.in.text;
    } else {
      ASSERT_TRUE(value) << c.in.text;
      EXPECT_EQ(FormatValue(value->raw()), c.printed);
    }
  }
}

}  // namespace
}  // namespace zbx
