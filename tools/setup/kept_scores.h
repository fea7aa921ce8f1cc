#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/files/file_changes.h"
#include "shell/settings/settings_store.h"

namespace zbx {

// The standard set's scores of a grade, put aside while a teacher's list is installed in its
// place, so that the players start the list afresh and find everything as it was when the
// standard set comes back. Kept in the settings store under an application of its own
// (kKeptApplication, section K<n>QXV), so the game's keys stay as they are and a backup of the
// store holds them too:
//   Kept = 1 while a list is installed; LevelNum; HiScore<l>, Champ<l> (only those stored);
//   Player<i>, Level<i>, Record<i> (the record file's bytes) for each registered player.
class KeptScores {
 public:
  static constexpr std::string_view kKeptApplication = "ZBRX32-STANDARD-SET";

  KeptScores(SettingsStore& store, std::filesystem::path app_dir)
      : store_(store), app_dir_(std::move(app_dir)) {}

  // Whether the grade's standard scores are put aside (a teacher's list is installed).
  bool Kept(int grade);

  // Puts the standard scores aside unless they are already (a list replacing a list), and
  // gives every registered player a fresh start on `level_num` + 1 levels: Level<i> = 0, the
  // best scores and champions of those levels cleared, record files of zeros.
  void StartList(int grade, int level_num, FileChanges& files);

  // Brings the put-aside scores back for a standard set of `level_num` + 1 levels: each player
  // still registered under the same name gets their opened levels and record file back; a
  // player registered since starts at level 1. Nothing happens when nothing is kept.
  void RestoreStandard(int grade, int level_num, FileChanges& files);

 private:
  std::string Section(int grade) const;
  std::filesystem::path RecordPath(int grade, const std::string& name) const;

  SettingsStore& store_;
  std::filesystem::path app_dir_;
};

// Whether a stored player name can be part of a record file's path: not empty, no path
// separator or control character, not "." or "..".
bool IsRecordFileStem(std::string_view name);

}  // namespace zbx
