#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zbx {

// What went wrong with the settings store, as far as the person in front of the game can act
// on it.
enum class SettingsProblem {
  kCannotOpen,  // the folder or the file cannot be created or opened
  kBusy,        // another program kept the store locked longer than the store waits
  kDamaged,     // the file is not a settings store, or a damaged one
  kReadOnly,    // the file or its folder may not be written
  kDiskFull,    // no room left on the disk
  kFailed,      // any other failure to read or write
};

// A failure of the settings store. what() is the message a pupil or teacher sees: Japanese,
// naming the problem and the file, free of the database's own (English) wording, which
// detail() keeps for logs and tools.
class SettingsError : public std::runtime_error {
 public:
  SettingsError(SettingsProblem problem, const std::filesystem::path& file, std::string detail);

  SettingsProblem problem() const { return problem_; }
  const std::filesystem::path& file() const { return file_; }
  const std::string& detail() const { return detail_; }

 private:
  SettingsProblem problem_;
  std::filesystem::path file_;
  std::string detail_;
};

// The message of SettingsError::what() for a problem with `file`.
std::string SettingsProblemMessage(SettingsProblem problem, const std::filesystem::path& file);

}  // namespace zbx
