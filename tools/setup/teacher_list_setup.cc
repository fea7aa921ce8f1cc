// A teacher's own list in place of a grade's standard set (zbx-setup N --questions FILE). Kept
// apart from the standard sets' install, which the browser's program links without the list's
// checks, pictures and fonts.
#include <string>
#include <vector>

#include "shell/backends/fonts/font_file.h"
#include "shell/files/files.h"
#include "tools/setup/grade_setup.h"  // declares InstallTeacherList
#include "tools/setup/set_install.h"
#include "tools/setup/teacher_list.h"

namespace zbx {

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
