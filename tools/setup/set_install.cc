#include "tools/setup/set_install.h"

#include "shell/files/file_error.h"

namespace zbx {

namespace {

constexpr std::string_view kApp = "ZBRX32";
constexpr std::string_view kSystem = "SYSTEM";
// The youngest pupils start with the slow end of the speed settings: a kanji steps every 3 s.
constexpr int kYoungestGrades = 2;
constexpr std::string_view kYoungSpeed = "3000";
constexpr std::string_view kAbsent = "<absent>";

// A pupil returning after a reinstall finds the grade they used last, not the one set up last.
bool NamesInstalledGrade(SettingsStore& store, const std::string& last_use) {
  if (last_use.size() != 1 || last_use[0] < '1' || last_use[0] > '6') return false;
  return store.Read(kApp, kSystem, "K" + last_use + "SET", "0") != "0";
}

}  // namespace

std::string ReadSourceFile(const Files& files, const std::filesystem::path& path,
                           const std::string& what) {
  try {
    return files.ReadAll(path);
  } catch (const FileError& e) {
    throw SetupError(what + " is missing: " + e.what());
  }
}

GradeSetupResult InstallSet(int grade, const std::string& dat, const std::string& pic,
                            const std::filesystem::path& app_dir, SettingsStore& store,
                            const std::function<void(KeptScores&, int, FileChanges&)>& scores) {
  const std::string n = std::to_string(grade);
  const std::string folder = "K" + n + "QXV";
  GradeSetupResult result;
  result.level_num = LevelNumOfQuestionFile(dat);
  result.grade_dir = app_dir / folder;
  std::error_code ec;
  result.first_install = !std::filesystem::exists(result.grade_dir, ec);
  std::filesystem::create_directories(result.grade_dir, ec);
  if (ec) throw SetupError("cannot create " + result.grade_dir.string() + ": " + ec.message());
  FileChanges files(app_dir);
  try {
    files.Write(result.grade_dir / ("K" + n + "Q.DAT"), dat);
    files.Write(result.grade_dir / ("K" + n + "PIC.DAT"), pic);
    KeptScores kept(store, app_dir);
    scores(kept, result.level_num, files);
    store.Write(kApp, kSystem, "K" + n + "SET", "1");
    if (!NamesInstalledGrade(store, store.Read(kApp, kSystem, "LastUse", "0")))
      store.Write(kApp, kSystem, "LastUse", n);
    store.Write(kApp, folder, "LevelNum", std::to_string(result.level_num));
    if (grade <= kYoungestGrades && store.Read(kApp, folder, "Speed", kAbsent) == kAbsent)
      store.Write(kApp, folder, "Speed", kYoungSpeed);
    // A sheet left under its load-time name by an interrupted load would stop every later load.
    Files(app_dir).Delete(result.grade_dir / ("K" + n + "DAT.BMP"));
  } catch (const FileError& e) {
    files.Undo();
    throw SetupError(e.what());
  } catch (...) {
    files.Undo();
    throw;
  }
  return result;
}

void CheckGrade(int grade) {
  if (grade < 1 || grade > 6) throw SetupError("the grade must be 1 to 6");
}

}  // namespace zbx
