// zbx-backup: the whole class in one file, and back.
//   zbx-backup save FILE [--appdir DIR] [--config DIR]
//   zbx-backup restore FILE [--appdir DIR] [--config DIR]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/settings/sqlite_settings_store.h"
#include "tools/backup/backup_set.h"
#include "tools/setup/grade_setup.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: zbx-backup save FILE [--appdir DIR] [--config DIR]\n"
    "       zbx-backup restore FILE [--appdir DIR] [--config DIR]\n"
    "save: writes FILE with the settings (players, best scores, champions, speeds, the answer\n"
    "  log), every player's record file and each grade's installed question set.\n"
    "restore: checks FILE whole, keeps what is there now in a backup file beside the settings,\n"
    "  then puts everything back as FILE holds it, all or nothing. Close the game first.\n"
    "  --appdir DIR  the program directory (default: ExePath in the settings)\n"
    "  --config DIR  the settings directory (default: $XDG_CONFIG_HOME/zubrix)\n";

struct Options {
  std::string command;
  fs::path file;
  std::optional<fs::path> appdir, config;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--appdir" || a == "--config") && i + 1 < argc) {
      (a == "--appdir" ? o.appdir : o.config) = argv[++i];
    } else if (positional == 0 && (a == "save" || a == "restore")) {
      o.command = a;
      ++positional;
    } else if (positional == 1 && !a.empty() && a[0] != '-') {
      o.file = a;
      ++positional;
    } else {
      return std::nullopt;
    }
  }
  if (positional != 2) return std::nullopt;
  return o;
}

zbx::ClassPlaces Places(const Options& o) {
  zbx::ClassPlaces places;
  places.config_dir = o.config.value_or(zbx::SqliteSettingsStore::DefaultDirectory());
  if (o.appdir) {
    places.app_dir = fs::absolute(*o.appdir);
  } else {
    zbx::SqliteSettingsStore store(places.config_dir);
    places.app_dir = zbx::FindAppDir(std::nullopt, store);
  }
  return places;
}

int Run(const Options& o) {
  const zbx::ClassPlaces places = Places(o);
  if (o.command == "save") {
    const zbx::BackupSummary s = zbx::SaveBackup(places, o.file);
    std::printf("%s: the settings, %d record file%s and %d question set%s\n", s.file.c_str(),
                s.record_files, s.record_files == 1 ? "" : "s", s.question_sets,
                s.question_sets == 1 ? "" : "s");
    return 0;
  }
  const zbx::RestoreSummary s = zbx::RestoreBackup(places, o.file);
  std::printf("restored from %s: the settings, %d record file%s and %d question set%s\n",
              s.restored.file.c_str(), s.restored.record_files,
              s.restored.record_files == 1 ? "" : "s", s.restored.question_sets,
              s.restored.question_sets == 1 ? "" : "s");
  if (!s.replaced.empty()) std::printf("what was there before is kept in %s\n", s.replaced.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zbx-backup: %s\n", e.what());
    if (options->command == "restore") std::fprintf(stderr, "zbx-backup: nothing was changed\n");
    return 1;
  }
}
