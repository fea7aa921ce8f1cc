#include "tools/setup/grade_setup.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "shell/files/file_error.h"
#include "shell/files/files.h"
#include "shell/files/text_input.h"
#include "tools/setup/set_install.h"

namespace zbx {

namespace {

constexpr std::string_view kApp = "ZBRX32";
constexpr std::string_view kSystem = "SYSTEM";
constexpr int kItemsPerLevel = 40;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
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

}  // namespace zbx
