#include "tools/backup/backup_set.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "shell/files/file_changes.h"
#include "shell/files/file_error.h"
#include "shell/files/files.h"
#include "shell/settings/settings_store.h"
#include "shell/settings/sqlite_answer_log.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/settings/store_file.h"
#include "tools/backup/backup_file.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSettingsEntry = "settings.db";

// A private folder under $TMPDIR for the copy of the store, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zbx-backup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw BackupError("cannot make a temporary folder in " + fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BackupError("cannot read " + path.string());
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteWhole(const fs::path& path, const std::string& bytes) {
  try {
    Files().WriteAll(path, bytes);
  } catch (const FileError& e) {
    throw BackupError(e.what());
  }
}

bool IsGradeFolder(const std::string& name) {
  return name.size() == 5 && name[0] == 'K' && name[1] >= '1' && name[1] <= '6' &&
         name.substr(2) == "QXV";
}

// The class's files in the grade folders, by their backup names ("K3QXV/たろう.DK3").
std::vector<std::string> ClassFiles(const fs::path& app_dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& folder : fs::directory_iterator(app_dir, ec)) {
    const std::string grade = folder.path().filename().string();
    if (!folder.is_directory() || !IsGradeFolder(grade)) continue;
    for (const auto& file : fs::directory_iterator(folder.path(), ec)) {
      const std::string name = grade + "/" + file.path().filename().string();
      if (file.is_regular_file() && IsBackupEntryName(name)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool IsRecordFile(const std::string& name) { return name.find(".DK") != std::string::npos; }

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

std::string About(const std::vector<BackupEntry>& entries) {
  std::string text = "Zubrix backup, made " + Stamp() + "\n";
  for (const BackupEntry& e : entries)
    text += e.name + " (" + std::to_string(e.bytes.size()) + " bytes)\n";
  return text;
}

// Why the store copy at `path` cannot be restored, or "" when it can.
std::string CheckStoreCopy(const fs::path& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> owner(db, sqlite3_close);
  if (rc != SQLITE_OK) return "the settings in the backup cannot be opened";
  try {
    if (const auto damage = FindStoreDamage(db, path))
      return "the settings in the backup: " + *damage;
  } catch (const SettingsError& e) {
    return e.detail();
  }
  return "";
}

// The tables a backup brings back, with their columns. Nothing else in the copy is used: its
// statements are never run, its other tables never read.
struct KnownTable {
  std::string_view name;
  std::string_view columns;
};
constexpr KnownTable kTables[] = {
    {"settings", "application, section, key, value"},
    {SqliteAnswerLog::kTable, SqliteAnswerLog::kColumns},
};

// Replaces the tables of the live store with those of the copy attached as "restored", in the
// caller's transaction. "ExePath" stays this machine's (or is left for the game to write).
void ReplaceTables(SqliteSettingsStore& store) {
  std::set<std::string> in_copy;
  store.Execute("SELECT name FROM restored.sqlite_master WHERE type = 'table'", {},
                [&](const std::vector<std::string>& row) { in_copy.insert(row[0]); });
  const std::string exe_path = store.Read("ZBRX32", "SYSTEM", "ExePath", "");
  for (const KnownTable& t : kTables) {
    const std::string name(t.name), columns(t.columns);
    store.Execute("DELETE FROM main." + name);
    // An older backup may lack a table: the class then had none of it.
    if (in_copy.count(name))
      store.Execute("INSERT INTO main." + name + "(" + columns + ") SELECT " + columns +
                    " FROM restored." + name);
  }
  store.Execute(
      "DELETE FROM main.settings WHERE application = 'ZBRX32' AND section = 'SYSTEM'"
      " AND key = 'ExePath'");
  if (!exe_path.empty()) store.Write("ZBRX32", "SYSTEM", "ExePath", exe_path);
}

bool IsQuestionFile(const std::string& name) {
  return name.size() > 5 && name.substr(name.size() - 5) == "Q.DAT";
}

}  // namespace

BackupSummary SaveBackup(const ClassPlaces& places, const fs::path& file) {
  const fs::path db = places.config_dir / SqliteSettingsStore::kFileName;
  if (!fs::exists(db))
    throw BackupError("there are no settings to back up in " + places.config_dir.string());
  SqliteSettingsStore store(places.config_dir);
  SqliteSettingsStore copier(places.config_dir);
  TempFolder temp;
  const fs::path copy = temp.path() / "settings.db";
  std::vector<BackupEntry> entries;
  BackupSummary summary;
  {
    // Every game changes the store and its record files inside a write transaction: holding
    // one keeps the copy and the files together.
    SettingsTransaction hold(store, SettingsTransactionKind::kWrite);
    copier.Execute("VACUUM INTO ?1", {copy.string()});
    entries.push_back({std::string(kSettingsEntry), ReadWhole(copy)});
    for (const std::string& name : ClassFiles(places.app_dir)) {
      entries.push_back({name, ReadWhole(places.app_dir / name)});
      summary.record_files += IsRecordFile(name);
      summary.question_sets += IsQuestionFile(name);
    }
  }
  entries.push_back({"about.txt", About(entries)});
  WriteWhole(file, EncodeBackup(entries));
  summary.file = file;
  return summary;
}

RestoreSummary RestoreBackup(const ClassPlaces& places, const fs::path& file) {
  // Everything is read and checked before anything is touched.
  const std::vector<BackupEntry> entries = DecodeBackup(ReadWhole(file));
  const BackupEntry* settings = nullptr;
  for (const BackupEntry& e : entries)
    if (e.name == kSettingsEntry) settings = &e;
  if (settings == nullptr) throw BackupError("the backup holds no settings");
  TempFolder temp;
  const fs::path copy = temp.path() / "restored.db";
  WriteWhole(copy, settings->bytes);
  if (const std::string why = CheckStoreCopy(copy); !why.empty()) throw BackupError(why);

  RestoreSummary summary;
  std::error_code ec;
  fs::create_directories(places.config_dir, ec);
  if (fs::exists(places.config_dir / SqliteSettingsStore::kFileName)) {
    summary.replaced = places.config_dir / ("before-restore-" + Stamp() + ".zbxbak");
    SaveBackup(places, summary.replaced);
  }

  SqliteSettingsStore store(places.config_dir);
  SqliteAnswerLog log(store);  // its table is there to be replaced
  store.Execute("ATTACH DATABASE ?1 AS restored", {copy.string()});
  FileChanges files(places.app_dir);
  try {
    SettingsTransaction change(store, SettingsTransactionKind::kWrite);
    ReplaceTables(store);
    std::set<std::string> kept;
    for (const BackupEntry& e : entries) {
      if (e.name == kSettingsEntry || e.name == "about.txt") continue;
      files.Write(places.app_dir / e.name, e.bytes);
      kept.insert(e.name);
      summary.restored.record_files += IsRecordFile(e.name);
      summary.restored.question_sets += IsQuestionFile(e.name);
    }
    for (const std::string& name : ClassFiles(places.app_dir))
      if (IsRecordFile(name) && !kept.count(name)) files.Delete(places.app_dir / name);
    change.Commit();
  } catch (const FileError& e) {
    files.Undo();
    store.Execute("DETACH DATABASE restored");
    throw BackupError(e.what());
  } catch (...) {
    files.Undo();
    store.Execute("DETACH DATABASE restored");
    throw;
  }
  store.Execute("DETACH DATABASE restored");
  summary.restored.file = file;
  return summary;
}

}  // namespace zbx
