#include "shell/help/help_text.h"

namespace zbx {
namespace {

size_t CharLength(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return at + n <= s.size() ? n : s.size() - at;
}

bool IsAsciiWordText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::vector<HelpBlock> ParseHelpText(std::string_view file) {
  std::vector<HelpBlock> blocks;
  bool in_paragraph = false;
  size_t start = 0;
  if (file.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // byte-order mark
  while (start <= file.size()) {
    size_t nl = file.find('\n', start);
    if (nl == std::string_view::npos) nl = file.size();
    std::string_view line = file.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = nl + 1;
    if (line.substr(0, 2) == "# ") {
      blocks.push_back({HelpBlock::Kind::kHeading, std::string(line.substr(2))});
      in_paragraph = false;
    } else if (line.find_first_not_of(" \t") == std::string_view::npos) {
      in_paragraph = false;
    } else if (in_paragraph) {
      std::string& text = blocks.back().text;
      // Latin words need a blank where the line broke; Japanese text runs on.
      if (IsAsciiWordText(line.substr(0, 1)) && !text.empty() &&
          static_cast<unsigned char>(text.back()) < 0x80)
        text += ' ';
      text += line;
    } else {
      blocks.push_back({HelpBlock::Kind::kParagraph, std::string(line)});
      in_paragraph = true;
    }
    if (nl == file.size()) break;
  }
  return blocks;
}

std::vector<std::string> WrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& width_of) {
  std::vector<std::string> lines;
  size_t line_start = 0;
  while (line_start < text.size()) {
    size_t end = line_start;
    size_t last_blank = std::string_view::npos;
    while (end < text.size()) {
      const size_t next = end + CharLength(text, end);
      if (end > line_start && width_of(text.substr(line_start, next - line_start)) > width) break;
      if (text[end] == ' ') last_blank = end;
      end = next;
    }
    if (end < text.size() && last_blank != std::string_view::npos && last_blank > line_start)
      end = last_blank + 1;
    std::string_view line = text.substr(line_start, end - line_start);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    line_start = end;
    while (line_start < text.size() && text[line_start] == ' ') ++line_start;
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace zbx
