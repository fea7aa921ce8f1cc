#include "tools/questions/classic_items.h"

namespace zbx {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> ReadClassicItems(std::string_view text) {
  std::vector<std::string> items;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    while (i < n && (IsBlank(text[i]) || IsLineEnd(text[i]))) ++i;
    if (i >= n) break;
    std::string item;
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? n : close;
      item.assign(text.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? n : close + 1;
      while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
    } else {
      const size_t start = i;
      while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
      size_t end = i;
      while (end > start && IsBlank(text[end - 1])) --end;
      item.assign(text.substr(start, end - start));
    }
    if (i < n && text[i] == ',') ++i;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace zbx
