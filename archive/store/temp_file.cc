#include "archive/store/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zbx {
namespace {

// Four hex digits give 65535 non-zero candidates per prefix and directory.
constexpr uint32_t kNameSpace = 0xFFFF;

// Where the search for a free name starts; varies per process and per call so that two
// processes rarely probe the same names.
uint32_t NextStartNumber() {
  static uint32_t counter = static_cast<uint32_t>(
      (std::chrono::steady_clock::now().time_since_epoch().count() ^ (getpid() << 4)));
  ++counter;
  return counter % kNameSpace;
}

struct CreatedFile {
  int fd;
  std::string path;
};

std::optional<CreatedFile> CreateUniqueFile(const std::string& dir, std::string_view prefix) {
  const uint32_t start = NextStartNumber();
  for (uint32_t i = 0; i < kNameSpace; ++i) {
    const uint32_t number = (start + i) % kNameSpace + 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%X.TMP", number);
    std::string path = dir + std::string(prefix) + suffix;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) return CreatedFile{fd, std::move(path)};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::span<const uint8_t> data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data = data.subspan(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> TemporaryDirectory() {
  const char* env = std::getenv("TMPDIR");
  std::string dir = (env != nullptr && *env != '\0') ? env : "/tmp";
  if (dir.front() != '/') {
    std::error_code error;
    dir = std::filesystem::absolute(dir, error).string();
    if (error) return std::nullopt;
  }
  if (dir.back() != '/') dir += '/';
  if (dir.size() >= kMaxTempDirectoryLength) return std::nullopt;
  return dir;
}

std::optional<std::string> WriteTemporaryFile(std::string_view prefix,
                                              std::span<const uint8_t> data) {
  const auto dir = TemporaryDirectory();
  if (!dir) return std::nullopt;
  auto file = CreateUniqueFile(*dir, prefix);
  if (!file) return std::nullopt;
  const bool written = WriteAll(file->fd, data);
  const bool closed = close(file->fd) == 0;
  if (!written || !closed) {
    unlink(file->path.c_str());
    return std::nullopt;
  }
  return std::move(file->path);
}

}  // namespace zbx
