#include "shell/files/owned_temp_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zbx {
namespace {

bool SameFile(int fd, const std::string& path) {
  struct stat by_fd, by_name;
  if (::fstat(fd, &by_fd) != 0 || ::stat(path.c_str(), &by_name) != 0) return false;
  return by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
}

// Removes `path` when it is not locked by a living process; true when it was removed.
bool RemoveIfAbandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  bool removed = false;
  // The name must still be the file locked: a rewrite may have renamed it away meanwhile.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) {
    removed = ::unlink(path.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

int CreateOwnedTempFile(std::string& pattern) {
  const std::string original = pattern;
  for (int attempt = 0; attempt < 16; ++attempt) {
    pattern = original;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX) != 0) {
      // A file system without locks: the file is ours all the same, only unguarded.
      if (errno == ENOLCK || errno == EINVAL || errno == ENOSYS) return fd;
      const int error = errno;
      ::close(fd);
      ::unlink(pattern.c_str());
      errno = error;
      return -1;
    }
    // A cleaner may have taken the new file for abandoned before the lock was ours.
    if (SameFile(fd, pattern)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

int RemoveAbandonedTempFiles(const std::filesystem::path& dir,
                             const std::function<bool(std::string_view name)>& is_ours,
                             std::initializer_list<std::string_view> also_remove) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return 0;
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (!is_ours(name) || !entry.is_regular_file(ec)) continue;
    if (!RemoveIfAbandoned(entry.path().string())) continue;
    ++removed;
    for (std::string_view suffix : also_remove) {
      const std::string companion = entry.path().string() + std::string(suffix);
      if (::unlink(companion.c_str()) == 0) ++removed;
    }
  }
  return removed;
}

}  // namespace zbx
