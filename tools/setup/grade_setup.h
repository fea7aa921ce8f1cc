#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings/settings_store.h"

namespace zbx {

// A grade that cannot be set up; what() says why, in words for the person running the tool.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A teacher's list that was refused: every fault found, each naming file and line.
class ListRefused : public SetupError {
 public:
  explicit ListRefused(std::vector<std::string> faults);
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::vector<std::string> faults_;
};

struct GradeSetupResult {
  std::filesystem::path grade_dir;  // AppDir/K<n>QXV
  int level_num = 0;                // highest level index written as "LevelNum"
  bool first_install = false;       // the grade folder did not exist before
  int list_levels = 0;              // levels of a teacher's list; 0 for the standard set
};

// The grade a set-up program installs by its name: Q1_INST.EXE ... Q6_INST.EXE (any letter
// case, with or without the extension); 0 for any other name.
int GradeFromProgramName(std::string_view program_path);

// The highest level index of a K<n>Q.DAT (items / 40 - 1). Throws SetupError unless the file
// holds whole levels, 5 to 20 of them, with no empty item.
int LevelNumOfQuestionFile(std::string_view dat_bytes);

// The program directory: `appdir` when given, else "ExePath" of section SYSTEM.
std::filesystem::path FindAppDir(const std::optional<std::filesystem::path>& appdir,
                                 SettingsStore& store);

// Installs grade `grade` (1..6) from `source_root`/K<n>QXV into `app_dir`/K<n>QXV: copies
// K<n>Q.DAT and K<n>PIC.DAT (each replaced atomically), then writes K<n>SET = 1 in SYSTEM and
// LevelNum in K<n>QXV. LastUse becomes n unless it already names a grade that is set up.
// Grades 1 and 2 get the slow kanji speed (Speed 3000) unless a speed is stored. Nothing else in
// the grade folder or the grade's section is touched, so players, their record files, the best
// scores and chosen speeds stay.
GradeSetupResult InstallGrade(int grade, const std::filesystem::path& source_root,
                              const std::filesystem::path& app_dir, SettingsStore& store);

// Installs a teacher's own list (the question-source format, see data/questions/FORMAT.md) as
// grade `grade`'s question set, checked as the standard sets are. The school table of readings
// and the grade's standard kanji sheet (for its palette and effect tiles) come from
// `source_root`. Throws ListRefused with every fault ("FILE: line N (KANJI): ...") before
// anything is written, SetupError when the list or the tools' data cannot be read.
GradeSetupResult InstallTeacherList(int grade, const std::filesystem::path& list,
                                    const std::filesystem::path& source_root,
                                    const std::filesystem::path& app_dir, SettingsStore& store);

}  // namespace zbx
