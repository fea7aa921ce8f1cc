#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

class Files;

// One kanji of a level: the kanji, its readings, a usage line with the kanji written in kana,
// and the mask line that repeats only that kana (ideographic spaces elsewhere). UTF-8.
struct QuestionEntry {
  std::string Kanji;
  std::string Reading;
  std::string Sentence;
  std::string Mask;
};

// Thrown when a question set cannot be loaded; the play screen cannot go on without it.
class QuestionSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The questions of one grade: levels 0..LevelNum of ten kanji each.
class QuestionSet {
 public:
  static constexpr int kMaxLevels = 20;
  static constexpr int kKanjiPerLevel = 10;
  // The grades have 5 to 20 levels; fewer play too (the level groups of the pictures are then
  // one level each).
  static constexpr int kMinLevelNum = 0;
  static constexpr int kMaxLevelNum = kMaxLevels - 1;

  QuestionSet() = default;

  // Reads the items of K<n>Q.DAT (Shift-JIS bytes) for levels 0..level_num; items after
  // them are ignored. Throws QuestionSetError naming what is wrong.
  static QuestionSet Parse(std::string bytes, int level_num);

  int level_num() const { return level_num_; }
  const QuestionEntry& At(int level, int kanji) const;

 private:
  int level_num_ = -1;
  std::vector<std::array<QuestionEntry, kKanjiPerLevel>> levels_;
};

// The grade directory AppDir/K<n>QXV and the two files of its set.
std::filesystem::path GradeDir(const std::filesystem::path& app_dir, int grade);
std::filesystem::path QuestionFilePath(const std::filesystem::path& app_dir, int grade);
std::filesystem::path KanjiSheetPath(const std::filesystem::path& app_dir, int grade);

// Reads K<n>Q.DAT of the grade. Throws QuestionSetError (file errors included), whose message
// names the file.
QuestionSet LoadQuestionSet(const Files& files, const std::filesystem::path& app_dir, int grade,
                            int level_num);

}  // namespace zbx
