#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "shell/files/file_changes.h"
#include "shell/files/files.h"
#include "shell/settings/settings_store.h"
#include "tools/setup/grade_setup.h"
#include "tools/setup/kept_scores.h"

namespace zbx {

// What both kinds of question set share on their way into a grade folder.

// Throws SetupError unless 1 <= grade <= 6.
void CheckGrade(int grade);

// The whole file; SetupError naming `what` when it cannot be read.
std::string ReadSourceFile(const Files& files, const std::filesystem::path& path,
                           const std::string& what);

// Puts a question set into the grade folder (each file replaced atomically), lets `scores`
// arrange the players' scores for it, and records the grade in the settings. A failure puts
// every file back as it was. Nothing else in the folder or the grade's section is touched.
GradeSetupResult InstallSet(int grade, const std::string& dat, const std::string& pic,
                            const std::filesystem::path& app_dir, SettingsStore& store,
                            const std::function<void(KeptScores&, int, FileChanges&)>& scores);

}  // namespace zbx
