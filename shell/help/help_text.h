#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// The help file: UTF-8 text. "# " starts a heading line; blank lines separate paragraphs;
// other lines are text, joined into their paragraph and wrapped to the viewer's width.
struct HelpBlock {
  enum class Kind { kHeading, kParagraph };
  Kind kind;
  std::string text;
};

std::vector<HelpBlock> ParseHelpText(std::string_view file);

// Breaks text into lines no wider than width, measured by width_of. Breaks after a blank
// where a line holds one, else between any two characters (Japanese text has no blanks).
// A single character wider than the line still gets a line of its own.
std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& width_of);

}  // namespace zbx
