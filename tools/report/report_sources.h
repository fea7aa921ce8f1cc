#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/settings/settings_store.h"
#include "tools/report/class_report.h"

namespace zbx {

// The registered players of a grade as the player select screen offers them (slots 0..9 with
// a name), with the levels each has cleared.
std::vector<Pupil> ReadPupils(SettingsStore& store, int grade);

// The kanji of an installed question file (K<n>Q.DAT), level by level; nothing when the file
// is missing or cannot be read (the report then goes without those texts).
std::vector<ReportKanji> ReadQuestionKanji(const std::filesystem::path& dat);

}  // namespace zbx
