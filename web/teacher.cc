// The teacher page's program (page/teacher-page.js calls it): the class report and the backup
// of the stored program folder, made by the same code as zbx-report and zbx-backup. The page has
// mounted the folder at ZBX_WEB_APPDIR; each call answers with a line of JSON.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/files/files.h"
#include "shell/settings/sqlite_answer_log.h"
#include "shell/settings/sqlite_settings_store.h"
#include "tools/backup/backup_set.h"
#include "tools/report/class_report.h"
#include "tools/report/report_csv.h"
#include "tools/report/report_html.h"
#include "tools/report/report_sources.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAppDir = ZBX_WEB_APPDIR;
const fs::path kConfigDir = kAppDir / ".config" / "zubrix";

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The answer handed to the page; it lives until the next call.
std::string answer;

const char* Answer(std::string json) {
  answer = std::move(json);
  return answer.c_str();
}

const char* Failed(const std::exception& e) {
  return Answer("{\"ok\":false,\"error\":" + JsonString(e.what()) + "}");
}

std::string Counts(const zbx::BackupSummary& s) {
  return "\"records\":" + std::to_string(s.record_files) +
         ",\"sets\":" + std::to_string(s.question_sets);
}

}  // namespace

extern "C" {

// Writes the report of `grade` to `out`: the page, or with `csv` the grid as CSV. The grid's
// columns follow the set installed in the stored folder, which the game keeps the standard one.
EMSCRIPTEN_KEEPALIVE const char* zbx_teacher_report(int grade, int csv, const char* out) {
  try {
    if (grade < 1 || grade > 6) throw std::invalid_argument("the grade must be 1 to 6");
    zbx::SqliteSettingsStore store(kConfigDir);
    const std::string n = std::to_string(grade);
    const std::vector<zbx::ReportKanji> set =
        zbx::ReadQuestionKanji(kAppDir / ("K" + n + "QXV") / ("K" + n + "Q.DAT"));
    zbx::SqliteAnswerLog log(store);
    const std::vector<zbx::Pupil> pupils = zbx::ReadPupils(store, grade);
    const zbx::ClassReport report = zbx::BuildClassReport(grade, pupils, set, set, log.Read(grade));
    zbx::Files().WriteAll(
        out, csv != 0 ? zbx::ReportCsv(report) : zbx::ReportHtml(report, std::time(nullptr)));
    return Answer("{\"ok\":true,\"pupils\":" + std::to_string(pupils.size()) + "}");
  } catch (const std::exception& e) {
    return Failed(e);
  }
}

// Writes the backup file of the whole class to `out`.
EMSCRIPTEN_KEEPALIVE const char* zbx_teacher_save(const char* out) {
  try {
    const zbx::BackupSummary s = zbx::SaveBackup({kAppDir, kConfigDir}, out);
    return Answer("{\"ok\":true," + Counts(s) + "}");
  } catch (const std::exception& e) {
    return Failed(e);
  }
}

// Puts the class back as the backup file `in` holds it, all or nothing; what it replaced is kept
// as a backup file beside the settings ("replaced").
EMSCRIPTEN_KEEPALIVE const char* zbx_teacher_restore(const char* in) {
  try {
    const zbx::RestoreSummary s = zbx::RestoreBackup({kAppDir, kConfigDir}, in);
    return Answer("{\"ok\":true," + Counts(s.restored) +
                  ",\"replaced\":" + JsonString(s.replaced.string()) + "}");
  } catch (const std::exception& e) {
    return Failed(e);
  }
}

}  // extern "C"
