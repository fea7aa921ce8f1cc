/*
 * Saves the earlier state of each file before changing it, so that a group of changes can be
 * rolled back. Write and Delete call Remember first and touch the disk afterwards; Undo walks the
 * saved list and then empties it.
 */
#include "shell/files/file_changes.h"

#include <system_error>

#include "shell/files/files.h"

namespace zbx {

void FileChanges::Remember(const std::filesystem::path& path) {
  Earlier earlier{path};
  std::error_code ec;
  earlier.existed = std::filesystem::exists(path, ec);
  // If this read throws, nothing has been saved and the file has not been changed yet.
  if (earlier.existed) earlier.bytes = Files(program_dir_).ReadAll(path);
  earlier_.push_back(std::move(earlier));
}

void FileChanges::Write(const std::filesystem::path& path, const std::string& bytes) {
  Remember(path);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  Files(program_dir_).WriteAll(path, bytes);
}

void FileChanges::Delete(const std::filesystem::path& path) {
  Remember(path);
  Files(program_dir_).Delete(path);
}

void FileChanges::Undo() noexcept {
  Files files(program_dir_);
  // Newest first, so a file written twice passes through its middle bytes and ends with its
  // oldest: "newer" becomes "new", then "old".
  for (auto it = earlier_.rbegin(); it != earlier_.rend(); ++it) {
    try {
      if (it->existed) {
        files.WriteAll(it->path, it->bytes);
      } else {
        files.Delete(it->path);
      }
    } catch (const std::exception&) {
      // The others still go back.
    }
  }
  earlier_.clear();
}

}  // namespace zbx
