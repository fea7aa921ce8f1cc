#pragma once

#include <string_view>

#include "shell/settings/answer_log.h"
#include "shell/settings/sqlite_settings_store.h"

namespace zbx {

// The answer log as a table of its own in the settings database, so that one backup, one
// transaction and one lock cover the settings and the log together. The settings table is never
// touched. Every change runs in a write transaction of the store (joining the caller's when
// there is one), with the store's bounded wait; failures throw SettingsError.
class SqliteAnswerLog final : public AnswerLog {
 public:
  static constexpr std::string_view kTable = "answer_log";
  // Every column, in the order a copy of the table (a backup) lists them.
  static constexpr std::string_view kColumns =
      "id, grade, player, level, asked, shot, attempt, result, time";

  // Creates the table in `store` when it is not there yet. `kept_per_grade` is the limit beyond
  // which the oldest shots of a grade go.
  explicit SqliteAnswerLog(SqliteSettingsStore& store, int64_t kept_per_grade = kShotsKeptPerGrade);

  void Append(std::span<const AnswerRecord> shots) override;
  std::vector<AnswerRecord> Read(int grade) override;
  void DeletePlayer(int grade, std::string_view player) override;

 private:
  void DropOldest(int grade);

  SqliteSettingsStore& store_;
  int64_t kept_per_grade_;
};

}  // namespace zbx
