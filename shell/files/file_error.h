#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zbx {

// A file operation that failed; what() names the operation, the path and the reason.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& operation, const std::filesystem::path& path, std::error_code code)
      : std::runtime_error(operation + " " + path.string() + ": " + code.message()), code_(code) {}

  std::error_code code() const { return code_; }

 private:
  std::error_code code_;
};

}  // namespace zbx
