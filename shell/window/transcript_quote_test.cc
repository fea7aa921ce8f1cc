/*
 * Feeds text full of line breaks, quotes and control characters through the escaping functions, a
 * settings trace line and StateWriter, and checks that each result stays on one line.
 */
#include "shell/window/transcript_quote.h"

#include <gtest/gtest.h>

#include "shell/settings/settings_trace.h"
#include "shell/window/state_writer.h"

namespace zbx {
namespace {

// Whatever text a store or file holds, each value stays on its one line of the transcript.
TEST(TranscriptQuoteTest, NoTextEndsALineOrStartsAnother) {
  // The line feed followed by "setting" imitates a second transcript line, which must come out as
  // plain text within the first.
  const std::string forged = "あ\nsetting SYSTEM LastUse \"9\"\r\x1b[2J\x7f\t\\";
  EXPECT_EQ(QuoteForTranscript(forged), R"("あ\nsetting SYSTEM LastUse \"9\"\r\x1B[2J\x7F\t\\")");
  // Without surrounding quotes, the inner quotes stay unescaped.
  EXPECT_EQ(EscapeForTranscript(forged), R"(あ\nsetting SYSTEM LastUse "9"\r\x1B[2J\x7F\t\\)");
  EXPECT_EQ(SettingTraceLine("K1QXV", "Player0", forged),
            R"(setting K1QXV Player0 "あ\nsetting SYSTEM LastUse \"9\"\r\x1B[2J\x7F\t\\")");

  StateWriter w;
  w.Put("plain", "idle");
  w.Put("escaped", "a\nb");
  w.PutText("name", forged);
  // The quotes keep an empty text visible and a comma inside a text distinct from the separators.
  w.PutTexts("names", std::vector<std::string>{"あ", "", "b,c"});
  EXPECT_EQ(w.lines(),
            (std::vector<std::string>{"plain=idle", R"(escaped=a\nb)",
                                      R"(name="あ\nsetting SYSTEM LastUse \"9\"\r\x1B[2J\x7F\t\\")",
                                      R"(names="あ","","b,c")"}));
  for (const std::string& line : w.lines()) {
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
  }
}

}  // namespace
}  // namespace zbx
