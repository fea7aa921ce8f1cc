#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zbx {

// A change of several files that may still be taken back: each file's earlier bytes (or that
// it was not there) are kept until the change is done. Every write replaces its file
// atomically. Throws FileError.
class FileChanges {
 public:
  explicit FileChanges(std::filesystem::path program_dir = {})
      : program_dir_(std::move(program_dir)) {}

  // Creates or replaces the file (and its folder).
  void Write(const std::filesystem::path& path, const std::string& bytes);
  // Removes the file, if it is there.
  void Delete(const std::filesystem::path& path);
  // Puts every file back as it was, the latest change first. Never throws.
  void Undo() noexcept;

 private:
  struct Earlier {
    std::filesystem::path path;
    bool existed = false;
    std::string bytes;
  };
  void Remember(const std::filesystem::path& path);

  std::filesystem::path program_dir_;
  std::vector<Earlier> earlier_;
};

}  // namespace zbx
