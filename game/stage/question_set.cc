/*
 * Turns the bytes of a grade's question file into a table of levels with ten kanji each.
 * LoadQuestionSet finds and reads the file and hands its bytes to Parse, which takes four items
 * per kanji in file order through ReadValue. There is no resynchronising: one item too many or too
 * few shifts everything after it. Errors gain detail on the way up, first the level, kanji and
 * column, then the file's path.
 */
#include "game/stage/question_set.h"

#include <utility>

#include "shell/files/files.h"
#include "shell/files/text_input.h"
#include "shell/text/shift_jis.h"

namespace zbx {
namespace {

// Indexed by the column number that Parse passes to ReadValue, so the order here must match the
// order of those calls.
const char* const kColumnNames[] = {"Kanji", "Reading", "Sentence", "Mask"};

std::string Where(int level, int kanji, int column) {
  return "level " + std::to_string(level) + ", kanji " + std::to_string(kanji) + ", " +
         kColumnNames[column];
}

// One item with its lead character dropped, as UTF-8.
std::string ReadValue(TextInput& in, int level, int kanji, int column) {
  std::string item;
  if (!in.ReadItem(&item)) {
    throw QuestionSetError("the question file ends early (" + Where(level, kanji, column) + ")");
  }
  // Must come before item[0] is read. An item holding just its lead character is not empty and
  // gives an empty value.
  if (item.empty()) {
    throw QuestionSetError("empty item in the question file (" + Where(level, kanji, column) + ")");
  }
  // The lead character may itself be a Shift-JIS double-byte character.
  const unsigned char lead = static_cast<unsigned char>(item[0]);
  const bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  // "@" is one byte and "＊" is two. Dropping one byte of "＊" would leave its second half to spoil
  // the rest of the text. The size test keeps substr within an item of a single byte.
  const size_t drop = double_byte && item.size() >= 2 ? 2 : 1;
  EncodingError why;
  std::optional<std::string> text = ShiftJisToUtf8(std::string_view(item).substr(drop), &why);
  if (!text) {
    throw QuestionSetError("the question file is not Shift-JIS text (" +
                           Where(level, kanji, column) + ": " + why.message + ")");
  }
  return std::move(*text);
}

}  // namespace

QuestionSet QuestionSet::Parse(std::string bytes, int level_num) {
  // Checked before the resize below, which relies on a number that is not negative.
  if (level_num < kMinLevelNum || level_num > kMaxLevelNum) {
    throw QuestionSetError("LevelNum " + std::to_string(level_num) + " is outside " +
                           std::to_string(kMinLevelNum) + ".." + std::to_string(kMaxLevelNum));
  }
  TextInput in(std::move(bytes));
  QuestionSet set;
  set.level_num_ = level_num;
  // Levels run from 0 to level_num inclusive: level_num 4 gives 5 levels, 50 kanji and 200 items.
  set.levels_.resize(static_cast<size_t>(level_num) + 1);
  for (int l = 0; l <= level_num; ++l) {
    for (int i = 0; i < kKanjiPerLevel; ++i) {
      QuestionEntry& e = set.levels_[l][i];
      e.Kanji = ReadValue(in, l, i, 0);
      e.Reading = ReadValue(in, l, i, 1);
      e.Sentence = ReadValue(in, l, i, 2);
      e.Mask = ReadValue(in, l, i, 3);
    }
  }
  return set;
}

const QuestionEntry& QuestionSet::At(int level, int kanji) const {
  // A default-constructed set has level number -1, so it refuses each level here instead of
  // reading an empty table.
  if (level < 0 || level > level_num_ || kanji < 0 || kanji >= kKanjiPerLevel) {
    throw std::out_of_range("no question " + std::to_string(level) + "/" + std::to_string(kanji));
  }
  return levels_[level][kanji];
}

std::filesystem::path GradeDir(const std::filesystem::path& app_dir, int grade) {
  return app_dir / ("K" + std::to_string(grade) + "QXV");
}

std::filesystem::path QuestionFilePath(const std::filesystem::path& app_dir, int grade) {
  return GradeDir(app_dir, grade) / ("K" + std::to_string(grade) + "Q.DAT");
}

std::filesystem::path KanjiSheetPath(const std::filesystem::path& app_dir, int grade) {
  return GradeDir(app_dir, grade) / ("K" + std::to_string(grade) + "PIC.DAT");
}

QuestionSet LoadQuestionSet(const Files& files, const std::filesystem::path& app_dir, int grade,
                            int level_num) {
  const std::filesystem::path path = QuestionFilePath(app_dir, grade);
  std::string bytes;
  try {
    bytes = files.ReadAll(path);
  } catch (const std::exception& e) {
    throw QuestionSetError("問題のファイルを読めませんでした。\n" + path.string() + "\n（" +
                           e.what() + "）");
  }
  try {
    return QuestionSet::Parse(std::move(bytes), level_num);
  } catch (const QuestionSetError& e) {
    throw QuestionSetError("問題のファイルがこわれています。\n" + path.string() + "\n（" +
                           e.what() + "）");
  }
}

}  // namespace zbx
