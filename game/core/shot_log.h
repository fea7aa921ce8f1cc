#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/settings/answer_log.h"

namespace zbx {

// The game's way into the teacher's answer log. Play only keeps shots in memory; Write hands
// them to the log at the end of a game, so a frame never waits for the store. When the store
// is busy (another program holds it), the shots stay for the next Write; one lives for the run
// and writes what is left when it goes.
class ShotLog {
 public:
  // Beyond this many unwritten shots the oldest go, so a store that stays busy cannot fill the
  // memory.
  static constexpr size_t kMaxKept = 10000;

  explicit ShotLog(AnswerLog& log) : log_(log) {}
  ~ShotLog();
  ShotLog(const ShotLog&) = delete;
  ShotLog& operator=(const ShotLog&) = delete;

  void Keep(AnswerRecord shot);
  // Adds every kept shot to the log in one transaction. False when the store could not take
  // them; they are kept then. Never throws SettingsError: the log is the teacher's, never a
  // reason to stop a pupil's game.
  bool Write();
  // Forgets every shot of a deleted player, kept or written; in the caller's transaction when
  // there is one. Throws SettingsError.
  void DeletePlayer(int grade, std::string_view player);

  const std::vector<AnswerRecord>& kept() const { return kept_; }

 private:
  AnswerLog& log_;
  std::vector<AnswerRecord> kept_;
};

}  // namespace zbx
