#include "tools/setup/grade_setup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "shell/backends/fonts/font_file.h"
#include "shell/files/file_error.h"
#include "shell/files/files.h"
#include "shell/files/text_input.h"
#include "tools/setup/kept_scores.h"
#include "tools/setup/teacher_list.h"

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

ListRefused::ListRefused(std::vector<std::string> faults)
    : SetupError(faults.empty() ? std::string("the list was refused") : faults.front()),
      faults_(std::move(faults)) {}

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

namespace {

std::string ReadSourceFile(const Files& files, const std::filesystem::path& path,
                           const std::string& what) {
  try {
    return files.ReadAll(path);
  } catch (const FileError& e) {
    throw SetupError(what + " is missing: " + e.what());
  }
}

// Puts a question set into the grade folder (each file replaced atomically), lets `scores`
// arrange the players' scores for it, and records the grade in the settings. A failure puts
// every file back as it was. Nothing else in the folder or the grade's section is touched.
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

}  // namespace

GradeSetupResult InstallGrade(int grade, const std::filesystem::path& source_root,
                              const std::filesystem::path& app_dir, SettingsStore& store) {
  CheckGrade(grade);
  const std::string n = std::to_string(grade);
  const std::filesystem::path from = source_root / ("K" + n + "QXV");
  const std::string pic_name = "K" + n + "PIC.DAT";
  const Files files(app_dir);
  const std::string what = "the question set of grade " + n;
  const std::string dat = ReadSourceFile(files, from / ("K" + n + "Q.DAT"), what);
  const std::string pic = ReadSourceFile(files, from / pic_name, what);
  if (pic.size() < 2 || pic[0] != 'B' || pic[1] != 'M')
    throw SetupError(pic_name + " is not a bitmap");
  LevelNumOfQuestionFile(dat);  // refuse a broken set before anything is written
  // The standard scores come back when a teacher's list was in its place.
  return InstallSet(grade, dat, pic, app_dir, store,
                    [grade](KeptScores& kept, int level_num, FileChanges& files) {
                      kept.RestoreStandard(grade, level_num, files);
                    });
}

GradeSetupResult InstallTeacherList(int grade, const std::filesystem::path& list,
                                    const std::filesystem::path& source_root,
                                    const std::filesystem::path& app_dir, SettingsStore& store) {
  CheckGrade(grade);
  const std::string n = std::to_string(grade);
  const Files files(app_dir);
  const std::string list_bytes = ReadSourceFile(files, list, list.string());
  SchoolReadings table;
  const std::filesystem::path table_path = source_root / "school-readings.tsv";
  if (!SchoolReadings::Load(table_path.string(), &table))
    throw SetupError("the school table of readings " + table_path.string() + " is missing");
  const std::string standard_sheet =
      ReadSourceFile(files, source_root / ("K" + n + "QXV") / ("K" + n + "PIC.DAT"),
                     "the standard question set of grade " + n + " (for its pictures)");
  const std::string font_path = FindFontFile("IPAGothic");
  std::string error;
  auto font = font_path.empty() ? nullptr : GlyphRenderer::Open(font_path, &error);
  if (!font) throw SetupError("no IPAGothic font to draw the kanji with " + error);

  TeacherListSet set;
  std::vector<std::string> faults;
  if (!BuildTeacherList(grade, list_bytes, list.filename().string(), table, standard_sheet, *font,
                        &set, &faults))
    throw ListRefused(std::move(faults));
  // The standard scores go aside; the players start the list afresh.
  GradeSetupResult result =
      InstallSet(grade, set.dat, set.pic, app_dir, store,
                 [grade](KeptScores& kept, int level_num, FileChanges& files) {
                   kept.StartList(grade, level_num, files);
                 });
  result.list_levels = set.list_levels;
  return result;
}

}  // namespace zbx
