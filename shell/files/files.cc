/*
 * Does whole-file reads, writes, renames and deletes through POSIX calls, and turns their failures
 * into FileError. Paths are resolved through Normal before they are compared with the program
 * directory, and successful writes and deletes are reported under the name that TraceName gives.
 */
#include "shell/files/files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "shell/files/rename_no_replace.h"
#include "shell/window/transcript_quote.h"

namespace zbx {
namespace {

std::error_code LastError() { return std::error_code(errno, std::system_category()); }

std::filesystem::path Normal(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path normal = std::filesystem::weakly_canonical(path, ec);
  // The fallback tidies the path by its text alone, without resolving links.
  return ec ? std::filesystem::absolute(path).lexically_normal() : normal;
}

}  // namespace

int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors lead to the fallback; others, such as EEXIST, reach the caller through
  // errno.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link cannot replace anything either.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  return ::unlink(from.c_str());
}

// An empty directory skips Normal and stays empty, which TraceName takes to mean that there is no
// program directory.
Files::Files(std::filesystem::path program_dir, TraceSink* trace)
    : program_dir_(program_dir.empty() ? program_dir : Normal(program_dir)), trace_(trace) {}

std::string Files::ReadAll(const std::filesystem::path& path) const {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError("open", path, LastError());
  std::string contents;
  char buffer[1 << 16];
  // One read may return fewer bytes than asked for, so the loop goes on until read returns 0. A
  // call interrupted by a signal is simply repeated.
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Taken before close, which may overwrite errno.
      std::error_code error = LastError();
      ::close(fd);
      throw FileError("read", path, error);
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return contents;
}

void Files::WriteAll(const std::filesystem::path& path, std::string_view bytes,
                     const RewriteHook& hook) {
  // A hook passed with the call wins over the stored one.
  RewriteFileAtomically(path, bytes, hook ? hook : rewrite_hook_);
  if (trace_ != nullptr) trace_->TraceLine("file write " + QuoteForTranscript(TraceName(path)));
}

void Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (RenameNoReplace(from, to) != 0) {
    throw FileError("rename " + from.string() + " to", to, LastError());
  }
}

bool Files::Delete(const std::filesystem::path& path) {
  // Worked out while the file still exists, because Normal resolves the parts of a path that are
  // on disk.
  std::string name = TraceName(path);
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return false;
    throw FileError("delete", path, LastError());
  }
  if (trace_ != nullptr) trace_->TraceLine("file delete " + QuoteForTranscript(name));
  return true;
}

bool Files::Exists(const std::filesystem::path& path) const {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string Files::TraceName(const std::filesystem::path& path) const {
  std::filesystem::path full = Normal(path);
  if (!program_dir_.empty()) {
    std::filesystem::path relative = full.lexically_relative(program_dir_);
    // With "/app" as the program directory, "/app/a/b" gives "a/b". "/other/c" gives "../other/c",
    // which starts with "..", so the full path is used instead.
    if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
  }
  return full.generic_string();
}

}  // namespace zbx
