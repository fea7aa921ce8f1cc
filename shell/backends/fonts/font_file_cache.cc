#include "shell/backends/fonts/font_file_cache.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/files/atomic_rewrite.h"
#include "shell/files/file_error.h"

namespace zbx {
namespace {

// Splits a line at tabs into exactly `n` fields.
bool Fields(std::string_view line, std::string_view* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const size_t tab = line.find('\t');
    if ((tab == std::string_view::npos) != (i + 1 == n)) return false;
    out[i] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  return true;
}

template <typename T>
bool Number(std::string_view s, T* value) {
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), *value);
  return error == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The file's size and time now, if it is a regular file.
bool Stamp(const std::string& file, uint64_t* size, int64_t* mtime_ns) {
  std::error_code error;
  const std::filesystem::path p(file);
  if (!p.is_absolute() || !std::filesystem::is_regular_file(p, error)) return false;
  *size = std::filesystem::file_size(p, error);
  if (error) return false;
  const auto time = std::filesystem::last_write_time(p, error);
  if (error) return false;
  *mtime_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  return true;
}

}  // namespace

std::vector<FontFileEntry> ParseFontFileCache(std::string_view text) {
  std::vector<FontFileEntry> entries;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string_view f[4];
    FontFileEntry e;
    if (!Fields(line, f, 4) || f[0].empty() || f[1].empty() || !Number(f[2], &e.size) ||
        !Number(f[3], &e.mtime_ns))
      continue;
    e.family = std::string(f[0]);
    e.file = std::string(f[1]);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string FormatFontFileCache(const std::vector<FontFileEntry>& entries) {
  std::string text;
  for (const FontFileEntry& e : entries) {
    // A name with a tab or a line break could not be read back: such an answer is not kept.
    if (e.family.find_first_of("\t\n") != std::string::npos ||
        e.file.find_first_of("\t\n") != std::string::npos)
      continue;
    text += e.family + '\t' + e.file + '\t' + std::to_string(e.size) + '\t' +
            std::to_string(e.mtime_ns) + '\n';
  }
  return text;
}

FontFileCache::FontFileCache(std::filesystem::path path) : path_(std::move(path)) {
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  entries_ = ParseFontFileCache(text);
}

std::string FontFileCache::Find(const std::string& family,
                                const std::function<std::string(const std::string&)>& find) {
  for (const FontFileEntry& e : entries_) {
    if (e.family != family) continue;
    uint64_t size = 0;
    int64_t mtime_ns = 0;
    if (Stamp(e.file, &size, &mtime_ns) && size == e.size && mtime_ns == e.mtime_ns) return e.file;
    break;
  }
  std::erase_if(entries_, [&](const FontFileEntry& e) { return e.family == family; });
  const std::string file = find(family);
  FontFileEntry e{family, file, 0, 0};
  if (!file.empty() && Stamp(file, &e.size, &e.mtime_ns)) {
    entries_.push_back(std::move(e));
    Save();
  }
  return file;
}

void FontFileCache::Save() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  try {
    RewriteFileAtomically(path_, FormatFontFileCache(entries_));
  } catch (const FileError&) {
    // Not kept: the next start asks fontconfig again.
  }
}

std::filesystem::path FontFileCache::DefaultPath() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && *cache == '/') return std::filesystem::path(cache) / "zubrix/font-files";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home == '/')
    return std::filesystem::path(home) / ".cache/zubrix/font-files";
  return {};
}

}  // namespace zbx
