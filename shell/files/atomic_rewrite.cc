/*
 * Replaces a file by writing a temporary one beside it, flushing that and renaming it over the
 * target. If a step or the hook throws before the rename, TempFile's destructor removes the
 * temporary file; Keep() disarms that once the rename is done. IsRewriteTempName recognises the
 * names TempFile builds, so the two must change together.
 */
#include "shell/files/atomic_rewrite.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "shell/files/file_error.h"
#include "shell/files/owned_temp_file.h"

namespace zbx {
namespace {

std::error_code LastError() { return std::error_code(errno, std::system_category()); }

// The process's file-creation mask without changing it (umask() would, for a moment, for every
// thread).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      // The value is octal text and stoul skips the blank before it: "0022" becomes 18, which is
      // 022.
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
  }
  // Used when the status cannot be read or has no such line; new files then get 0644.
  return 022;
}

void WriteAll(int fd, const char* data, size_t size, const std::filesystem::path& path) {
  while (size > 0) {
    // A write may take fewer bytes than asked, so the loop goes on with the rest; one interrupted
    // by a signal is repeated.
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError("write", path, LastError());
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; a folder we cannot open cannot be synced either
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempSuffixLength = 6;  // the Xs of the mkstemp pattern

// The temporary file: removed again unless the rewrite reaches its rename. Its lock (see
// CreateOwnedTempFile) is held until the rename is done, so that a cleaner at another
// program's start never takes it for abandoned.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    // In the target's own folder, because rename() cannot cross file systems. For "a.DK3" the
    // pattern is ".a.DK3.tmp-XXXXXX".
    std::string name =
        (dir / ("." + target.filename().string() + std::string(kTempMark) + "XXXXXX")).string();
    fd_ = CreateOwnedTempFile(name);
    if (fd_ < 0) throw FileError("create temporary file for", target, LastError());
    path_ = name;
  }
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace

bool IsRewriteTempName(std::string_view name) {
  // The shortest name has 2 + 5 + 6 = 13 characters: the dot, one character of the target's name,
  // the mark and the suffix.
  if (name.size() < 2 + kTempMark.size() + kTempSuffixLength || name.front() != '.') return false;
  // Counted from the end, so a target whose own name contains the mark is still recognised.
  const size_t mark = name.size() - kTempSuffixLength - kTempMark.size();
  if (name.substr(mark, kTempMark.size()) != kTempMark) return false;
  for (char c : name.substr(name.size() - kTempSuffixLength)) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

int RemoveAbandonedRewriteTemps(const std::filesystem::path& dir) {
  return RemoveAbandonedTempFiles(dir, IsRewriteTempName);
}

void RewriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const RewriteHook& hook) {
  auto step = [&](RewriteStep s) {
    if (hook) hook(s);
  };
  TempFile temp(path);
  step(RewriteStep::kTempCreated);
  size_t half = bytes.size() / 2;
  WriteAll(temp.fd(), bytes.data(), half, path);
  step(RewriteStep::kHalfWritten);
  WriteAll(temp.fd(), bytes.data() + half, bytes.size() - half, path);

  struct stat old_file;
  // Set before the rename, so the target never shows up with the temporary file's narrower
  // permissions.
  mode_t mode =
      ::stat(path.c_str(), &old_file) == 0 ? (old_file.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (::fchmod(temp.fd(), mode) != 0) throw FileError("set permissions of", path, LastError());
  // Must come before the rename; otherwise a crash could leave the target's name on data that
  // never reached the disk.
  if (::fsync(temp.fd()) != 0) throw FileError("flush", path, LastError());
  step(RewriteStep::kSynced);

  if (::rename(temp.path().c_str(), path.c_str()) != 0) {
    throw FileError("replace", path, LastError());
  }
  // The temporary name is gone now, so the destructor must not unlink it. A hook that throws after
  // this point leaves the new file in place.
  temp.Keep();
  SyncDirectory(path.parent_path().empty() ? "." : path.parent_path());
  step(RewriteStep::kRenamed);
}

}  // namespace zbx
