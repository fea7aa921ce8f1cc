#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// The help file: UTF-8 text. "# " starts a heading line, which may end in " {#name}": the
// topic a screen's help opens at; blank lines separate paragraphs; other lines are text, joined
// into their paragraph and wrapped to the viewer's width.
struct HelpBlock {
  enum class Kind { kHeading, kParagraph };
  Kind kind;
  std::string text;
  std::string topic = {};  // a heading's topic name, if it has one
};

std::vector<HelpBlock> ParseHelpText(std::string_view file);

// Breaks text into lines no wider than width, measured by width_of. Breaks at a blank where a
// line holds one that leaves it at least half full, else between two characters where the
// Japanese rules allow: no line begins
// with a closing bracket, a small kana, the long vowel mark, "・" or punctuation, none ends with
// an opening bracket, and a run of Latin letters, digits and signs (a number, "F1", a web
// address) stays whole, and with the character after it, unless it alone is wider than the
// line. A single character wider than
// the line still gets a line of its own.
std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& width_of);

}  // namespace zbx
