// zbx-setup: installs a grade's question set into the program directory and records it in the
// settings. Installed also as Q1_INST.EXE ... Q6_INST.EXE, each of which sets up its own grade.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/settings/sqlite_settings_store.h"
#include "tools/setup/grade_setup.h"

namespace {

constexpr char kUsage[] =
    "usage: zbx-setup N|all [--appdir DIR] [--config DIR] [--from DIR]\n"
    "       zbx-setup N --questions LIST.tsv [--appdir DIR] [--config DIR] [--from DIR]\n"
    "       Q<N>_INST.EXE [--questions LIST.tsv] [--appdir DIR] [--config DIR] [--from DIR]\n"
    "Installs grade N (1-6; all: every grade found) into the program directory: the folder\n"
    "K<N>QXV with K<N>Q.DAT and K<N>PIC.DAT, and the settings K<N>SET and LevelNum; LastUse\n"
    "too unless it names a grade already set up. Grades 1 and 2 get the slow kanji speed\n"
    "(Speed 3000) unless a speed is stored. Players, their records, the best scores and the\n"
    "speeds of an installed grade are kept.\n"
    "  --questions LIST.tsv  a teacher's own list of kanji instead of the standard set\n"
    "  --appdir DIR  the program directory (default: ExePath in the settings)\n"
    "  --config DIR  the settings directory (default: $XDG_CONFIG_HOME/zubrix)\n"
    "  --from DIR    where the built grade folders are (default: grades/ beside this program)\n";

// A negative entry in grades comes from "all" and may be skipped when its folder is absent; a
// positive one was asked for by itself. With questions empty, Run installs the standard set.
struct Options {
  std::vector<int> grades;
  std::optional<std::filesystem::path> appdir, config, from, questions;
};

// The kernel's link gives the real program file, so a start through a symbolic link such as
// Q1_INST.EXE still looks beside the program itself. If the link can't be read, the current
// directory stands in.
std::filesystem::path ProgramDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path DefaultSource() {
  const auto beside = ProgramDir() / "grades";
  if (std::filesystem::exists(beside)) return beside;
#ifdef ZBX_BUILD_GRADES_DIR
  return ZBX_BUILD_GRADES_DIR;  // running from the build tree
#else
  return beside;
#endif
}

// Gives nothing for a command line that doesn't fit. A grade in the program's own name comes first
// and shuts out a grade argument: Q2_INST.EXE refuses a further "3", and zbx-setup refuses "2 3",
// since grades is no longer empty at the second number.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  const int named = zbx::GradeFromProgramName(argv[0]);
  if (named) o.grades.push_back(named);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option with no value after it fails this test, matches none of the grade branches either,
    // and ends in the refusal.
    if ((a == "--appdir" || a == "--config" || a == "--from" || a == "--questions") &&
        i + 1 < argc) {
      (a == "--appdir"   ? o.appdir
       : a == "--config" ? o.config
       : a == "--from"   ? o.from
                         : o.questions) = argv[++i];
    } else if (!named && o.grades.empty() && a == "all") {
      for (int n = 1; n <= 6; ++n) o.grades.push_back(-n);  // negative: only if present
    } else if (!named && o.grades.empty() && a.size() == 1 && a[0] >= '1' && a[0] <= '6') {
      o.grades.push_back(a[0] - '0');
    } else {
      return std::nullopt;
    }
  }
  if (o.grades.empty()) return std::nullopt;
  // A list is for one grade.
  if (o.questions && (o.grades.size() != 1 || o.grades[0] < 0)) return std::nullopt;
  return o;
}

int Run(const Options& o) {
  zbx::SqliteSettingsStore store(o.config.value_or(zbx::SqliteSettingsStore::DefaultDirectory()));
  const auto app_dir = zbx::FindAppDir(o.appdir, store);
  const auto source = o.from.value_or(DefaultSource());
  if (o.questions) {
    const int grade = o.grades[0];
    const auto r = zbx::InstallTeacherList(grade, *o.questions, source, app_dir, store);
    // A one-level list prints as "1 level, played as 5", since level_num is the highest index, 4.
    std::printf("grade %d: %s installed in %s (%d level%s, played as %d)\n", grade,
                o.questions->filename().c_str(), r.grade_dir.c_str(), r.list_levels,
                r.list_levels == 1 ? "" : "s", r.level_num + 1);
    std::printf("zbx-setup %d puts the standard set back\n", grade);
    return 0;
  }
  int installed = 0;
  for (int g : o.grades) {
    const int grade = g < 0 ? -g : g;
    // Only grades from "all" are passed over here; one asked for by itself goes on to InstallGrade
    // even without its folder.
    if (g < 0 && !std::filesystem::exists(source / ("K" + std::to_string(grade) + "QXV"))) continue;
    const auto r = zbx::InstallGrade(grade, source, app_dir, store);
    std::printf("grade %d %s in %s (%d levels)\n", grade,
                r.first_install ? "installed" : "updated, players kept,", r.grade_dir.c_str(),
                r.level_num + 1);
    ++installed;
  }
  // The count is zero just when "all" found no folder, as a grade asked for by itself is either
  // counted or leaves by an exception.
  if (installed == 0) throw zbx::SetupError("no grade found in " + source.string());
  return 0;
}

}  // namespace

// The exit status is 2 for a command line that doesn't fit, 1 for a failed or refused install and
// 0 for success.
int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(*options);
  } catch (const zbx::ListRefused& e) {
    // InstallTeacherList throws this, and Run calls it just when questions is set, so
    // options->questions has a value here.
    for (const std::string& fault : e.faults()) std::fprintf(stderr, "%s\n", fault.c_str());
    std::fprintf(stderr, "zbx-setup: %s: %zu fault%s; nothing was installed\n",
                 options->questions->filename().c_str(), e.faults().size(),
                 e.faults().size() == 1 ? "" : "s");
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zbx-setup: %s\n", e.what());
    return 1;
  }
}
