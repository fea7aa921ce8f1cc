#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// One remembered answer: the file of a family, with the size and modification time it had.
struct FontFileEntry {
  std::string family;
  std::string file;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
  bool operator==(const FontFileEntry&) const = default;
};

// The cache's text: one entry a line, "family TAB file TAB size TAB mtime_ns". Lines that are
// not such are skipped.
std::vector<FontFileEntry> ParseFontFileCache(std::string_view text);
std::string FormatFontFileCache(const std::vector<FontFileEntry>& entries);

// Which file fontconfig chose for each family, kept between runs of the program: the first
// question to fontconfig loads its whole configuration, close to a tenth of the time to the
// first picture. An answer is used only while its file is still there, unchanged (size and
// modification time), and only an absolute path; anything else is asked again and the cache
// rewritten. Failing to read or write the cache only means asking fontconfig.
class FontFileCache {
 public:
  explicit FontFileCache(std::filesystem::path path);

  // The file for family: remembered, or found by find (and remembered when found).
  std::string Find(const std::string& family,
                   const std::function<std::string(const std::string&)>& find);

  // $XDG_CACHE_HOME/zubrix/font-files, or ~/.cache/zubrix/font-files; empty without either.
  static std::filesystem::path DefaultPath();

 private:
  void Save();

  std::filesystem::path path_;
  std::vector<FontFileEntry> entries_;
};

}  // namespace zbx
