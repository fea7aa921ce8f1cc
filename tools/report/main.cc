// zbx-report: the teacher's report of one grade, from the answer log in the settings store.
//   zbx-report N [--out FILE.html] [--csv FILE.csv] [--appdir DIR] [--config DIR] [--from DIR]
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "shell/settings/sqlite_answer_log.h"
#include "shell/settings/sqlite_settings_store.h"
#include "tools/report/class_report.h"
#include "tools/report/report_csv.h"
#include "tools/report/report_html.h"
#include "tools/report/report_sources.h"
#include "tools/setup/grade_setup.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: zbx-report N [--out FILE.html] [--csv FILE.csv] [--appdir DIR] [--config DIR]\n"
    "                    [--from DIR]\n"
    "Writes the report of grade N (1-6) from every shot the pupils made: a page that opens in\n"
    "any browser and prints on A4 (the class grid, then per pupil the kanji missed most, the\n"
    "kanji taken for one another and a review sheet), or with --csv a table for a spreadsheet.\n"
    "  --out FILE.html  where the page goes (default: report-grade<N>.html here)\n"
    "  --csv FILE.csv   the class grid as CSV (UTF-8) instead of the page\n"
    "  --appdir DIR     the program directory (default: ExePath in the settings)\n"
    "  --config DIR     the settings directory (default: $XDG_CONFIG_HOME/zubrix)\n"
    "  --from DIR       where the standard grade folders are (default: grades/ in the program\n"
    "                   directory)\n";

struct Options {
  int grade = 0;
  std::optional<fs::path> out, csv, appdir, config, from;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::optional<fs::path>* value = a == "--out"      ? &o.out
                                     : a == "--csv"    ? &o.csv
                                     : a == "--appdir" ? &o.appdir
                                     : a == "--config" ? &o.config
                                     : a == "--from"   ? &o.from
                                                       : nullptr;
    if (value != nullptr && i + 1 < argc) {
      *value = argv[++i];
    } else if (o.grade == 0 && a.size() == 1 && a[0] >= '1' && a[0] <= '6') {
      o.grade = a[0] - '0';
    } else {
      return std::nullopt;
    }
  }
  if (o.grade == 0 || (o.out && o.csv)) return std::nullopt;
  return o;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

int Run(const Options& o) {
  zbx::SqliteSettingsStore store(o.config.value_or(zbx::SqliteSettingsStore::DefaultDirectory()));
  const fs::path app_dir = zbx::FindAppDir(o.appdir, store);
  const std::string folder = "K" + std::to_string(o.grade) + "QXV";
  const std::string dat = "K" + std::to_string(o.grade) + "Q.DAT";
  const fs::path standard_root = o.from.value_or(app_dir / "grades");

  zbx::SqliteAnswerLog log(store);
  const zbx::ClassReport report =
      zbx::BuildClassReport(o.grade, zbx::ReadPupils(store, o.grade),
                            zbx::ReadQuestionKanji(standard_root / folder / dat),
                            zbx::ReadQuestionKanji(app_dir / folder / dat), log.Read(o.grade));
  if (o.csv) {
    WriteFile(*o.csv, zbx::ReportCsv(report));
    std::printf("%s\n", o.csv->c_str());
    return 0;
  }
  const fs::path out = o.out.value_or("report-grade" + std::to_string(o.grade) + ".html");
  WriteFile(out, zbx::ReportHtml(report, static_cast<int64_t>(std::time(nullptr))));
  std::printf("%s\n", out.c_str());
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
    std::fprintf(stderr, "zbx-report: %s\n", e.what());
    return 1;
  }
}
