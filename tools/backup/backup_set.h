#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zbx {

// Where a class's things live: the program folder (grade folders with question sets and record
// files) and the settings folder (settings.db).
struct ClassPlaces {
  std::filesystem::path app_dir;
  std::filesystem::path config_dir;
};

struct BackupSummary {
  std::filesystem::path file;
  int record_files = 0;
  int question_sets = 0;
};

// Writes one backup file of everything the class has: a consistent copy of the settings store
// (the game's keys, the answer log, the standard scores kept while a teacher's list is
// installed), every player's record file and each grade's installed question set. While the
// copy is made, other programs' changes of the store and the record files wait (a moment).
// Throws BackupError, SettingsError.
BackupSummary SaveBackup(const ClassPlaces& places, const std::filesystem::path& file);

struct RestoreSummary {
  BackupSummary restored;
  // The backup of what the restore replaced, beside the settings store; empty when there was
  // nothing to replace.
  std::filesystem::path replaced;
};

// Puts a class back as a backup file holds it. The whole file is read and checked first (every
// file's CRC, names, the settings copy opened and checked); then what is there now is saved as
// a backup file beside the settings store; then the store, the record files and the question
// sets are replaced together: a failure on the way puts everything back as it was. Record
// files that are not in the backup go (they are in the saved backup). "ExePath" stays as it is
// here: it names this machine's program folder. Throws BackupError, SettingsError.
RestoreSummary RestoreBackup(const ClassPlaces& places, const std::filesystem::path& file);

}  // namespace zbx
