#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// One shot on the play screen: which kanji was asked, which one the ship stood under, and
// whether that was the asked one.
struct AnswerRecord {
  int grade = 0;       // 1..6
  std::string player;  // the name as registered
  int level = 0;       // level index, 0 = the first level
  std::string asked;   // the asked kanji
  std::string shot;    // the kanji the ship stood under; "" for a wreck or an empty column
  int attempt = 1;     // 1 for the first shot at the asked kanji in this game, then 2, 3...
  bool hit = false;
  int64_t time = 0;  // seconds since 1970-01-01 UTC
};

// The teacher's record of every shot, kept per grade beside the settings. The oldest shots of
// a grade are dropped once it holds more than kShotsKeptPerGrade.
class AnswerLog {
 public:
  // About a school year of daily play for a class of ten; a few megabytes per grade.
  static constexpr int64_t kShotsKeptPerGrade = 100000;

  virtual ~AnswerLog() = default;

  // Adds the shots together (all or none), then drops what is beyond the limit.
  virtual void Append(std::span<const AnswerRecord> shots) = 0;
  // Every shot kept for the grade, oldest first.
  virtual std::vector<AnswerRecord> Read(int grade) = 0;
  // Forgets every shot of a player of the grade (the player was deleted).
  virtual void DeletePlayer(int grade, std::string_view player) = 0;
};

}  // namespace zbx
