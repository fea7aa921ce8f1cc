#include "tools/setup/grade_setup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/files/file_error.h"
#include "shell/files/files.h"
#include "shell/files/text_input.h"

namespace zbx {

namespace {

constexpr std::string_view kApp = "ZBRX32";
constexpr std::string_view kSystem = "SYSTEM";
constexpr int kItemsPerLevel = 40;
// The youngest pupils start with the slow end of the speed settings: a kanji steps every 3 s.
constexpr int kYoungestGrades = 2;
constexpr std::string_view kYoungSpeed = "3000";
constexpr std::string_view kAbsent = "<absent>";

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A pupil returning after a reinstall finds the grade they used last, not the one set up last.
bool NamesInstalledGrade(SettingsStore& store, const std::string& last_use) {
  if (last_use.size() != 1 || last_use[0] < '1' || last_use[0] > '6') return false;
  return store.Read(kApp, kSystem, "K" + last_use + "SET", "0") != "0";
}

}  // namespace

int GradeFromProgramName(std::string_view program_path) {
  const std::string name = Upper(std::filesystem::path(program_path).filename().string());
  for (int n = 1; n <= 6; ++n) {
    const std::string base = "Q" + std::to_string(n) + "_INST";
    if (name == base || name == base + ".EXE") return n;
  }
  return 0;
}

int LevelNumOfQuestionFile(std::string_view dat_bytes) {
  TextInput input{std::string(dat_bytes)};
  std::string item;
  int count = 0;
  while (input.ReadItem(&item)) {
    if (item.empty()) throw SetupError("the question file holds an empty item");
    ++count;
  }
  const int levels = count / kItemsPerLevel;
  if (count % kItemsPerLevel != 0 || levels < 5 || levels > 20)
    throw SetupError("the question file holds " + std::to_string(count) +
                     " items, not 40 for each of 5 to 20 levels");
  return levels - 1;
}

std::filesystem::path FindAppDir(const std::optional<std::filesystem::path>& appdir,
                                 SettingsStore& store) {
  std::filesystem::path dir;
  if (appdir) {
    dir = std::filesystem::absolute(*appdir);
  } else {
    const std::string stored = store.Read(kApp, kSystem, "ExePath", "UnInst");
    if (stored == "UnInst")
      throw SetupError(
          "the program directory is not known yet: start the game once, or give "
          "--appdir DIR");
    dir = stored;
  }
  dir = dir.lexically_normal();
  if (dir.has_filename() == false) dir = dir.parent_path();
  // The game refuses to run from a root directory, so a grade there could never be played.
  if (dir == dir.root_path())
    throw SetupError("the program directory must not be a root directory");
  return dir;
}

GradeSetupResult InstallGrade(int grade, const std::filesystem::path& source_root,
                              const std::filesystem::path& app_dir, SettingsStore& store) {
  if (grade < 1 || grade > 6) throw SetupError("the grade must be 1 to 6");
  const std::string n = std::to_string(grade);
  const std::string folder = "K" + n + "QXV";
  const std::filesystem::path from = source_root / folder;
  const std::string dat_name = "K" + n + "Q.DAT", pic_name = "K" + n + "PIC.DAT";

  Files files(app_dir);
  std::string dat, pic;
  try {
    dat = files.ReadAll(from / dat_name);
    pic = files.ReadAll(from / pic_name);
  } catch (const FileError& e) {
    throw SetupError(std::string("the question set of grade ") + n + " is missing: " + e.what());
  }
  if (pic.size() < 2 || pic[0] != 'B' || pic[1] != 'M')
    throw SetupError(pic_name + " is not a bitmap");

  GradeSetupResult result;
  result.level_num = LevelNumOfQuestionFile(dat);
  result.grade_dir = app_dir / folder;
  std::error_code ec;
  result.first_install = !std::filesystem::exists(result.grade_dir, ec);
  std::filesystem::create_directories(result.grade_dir, ec);
  if (ec) throw SetupError("cannot create " + result.grade_dir.string() + ": " + ec.message());
  try {
    files.WriteAll(result.grade_dir / dat_name, dat);
    files.WriteAll(result.grade_dir / pic_name, pic);
    // A sheet left under its load-time name by an interrupted load would stop every later load.
    files.Delete(result.grade_dir / ("K" + n + "DAT.BMP"));
  } catch (const FileError& e) {
    throw SetupError(e.what());
  }

  store.Write(kApp, kSystem, "K" + n + "SET", "1");
  if (!NamesInstalledGrade(store, store.Read(kApp, kSystem, "LastUse", "0")))
    store.Write(kApp, kSystem, "LastUse", n);
  store.Write(kApp, folder, "LevelNum", std::to_string(result.level_num));
  if (grade <= kYoungestGrades && store.Read(kApp, folder, "Speed", kAbsent) == kAbsent)
    store.Write(kApp, folder, "Speed", kYoungSpeed);
  return result;
}

}  // namespace zbx
