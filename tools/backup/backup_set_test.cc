// Saving and restoring a whole class: the settings, the answer log and the grade folders' files
// come back together, what a restore replaces is kept, and a restore that fails on the way
// leaves everything as it was.
#include "tools/backup/backup_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "shell/settings/sqlite_answer_log.h"
#include "shell/settings/sqlite_settings_store.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

AnswerRecord Shot(std::string player, std::string asked, std::string shot) {
  AnswerRecord r;
  r.grade = 2;
  r.player = std::move(player);
  r.hit = asked == shot;
  r.asked = std::move(asked);
  r.shot = std::move(shot);
  return r;
}

class BackupSetTest : public ::testing::Test {
 protected:
  BackupSetTest() : places_{dir_.path() / "app", dir_.path() / "config"} {
    WriteFile(places_.app_dir / "K2QXV/K2Q.DAT", "standard questions");
    WriteFile(places_.app_dir / "K2QXV/たろう.DK2", " 1250 \r\n");
    SqliteSettingsStore store(places_.config_dir);
    for (const auto& [key, value] : std::map<std::string, std::string>{{"RecPlayerNum", "1"},
                                                                       {"Player0", "たろう"},
                                                                       {"HiScore0", "1250"},
                                                                       {"Champ0", "たろう"}})
      store.Write("ZBRX32", "K2QXV", key, value);
    store.Write("ZBRX32", "SYSTEM", "ExePath", "/first/machine");
    SqliteAnswerLog(store).Append(std::vector<AnswerRecord>{Shot("たろう", "弟", "兄")});
  }

  // The class as it stands: every value, every shot, every file of the grade folder.
  std::string Class() {
    std::string text;
    SqliteSettingsStore store(places_.config_dir);
    for (const SettingEntry& e : store.List())
      text += e.section + "/" + e.key + "=" + e.value + "\n";
    for (const AnswerRecord& r : SqliteAnswerLog(store).Read(2))
      text += "shot " + r.player + " " + r.asked + "/" + r.shot + "\n";
    for (const auto& file : fs::directory_iterator(places_.app_dir / "K2QXV"))
      if (file.is_regular_file())
        text += file.path().filename().string() + ": " + ReadFile(file.path()) + "\n";
    return text;
  }

  // Another term: a second pupil, a higher score, more shots, and the program moved.
  void ChangeClass() {
    WriteFile(places_.app_dir / "K2QXV/はなこ.DK2", " 900 \r\n");
    WriteFile(places_.app_dir / "K2QXV/K2Q.DAT", "a teacher's list");
    SqliteSettingsStore store(places_.config_dir);
    store.Write("ZBRX32", "K2QXV", "RecPlayerNum", "2");
    store.Write("ZBRX32", "K2QXV", "Player1", "はなこ");
    store.Write("ZBRX32", "K2QXV", "HiScore0", "1400");
    store.Write("ZBRX32", "SYSTEM", "ExePath", "/this/machine");
    SqliteAnswerLog(store).Append(std::vector<AnswerRecord>{Shot("はなこ", "友", "")});
  }

  testing::TempDir dir_;
  ClassPlaces places_;
};

TEST_F(BackupSetTest, RestoreBringsTheClassBackAndKeepsWhatItReplaced) {
  const fs::path file = dir_.path() / "class.zbxbak";
  const BackupSummary saved = SaveBackup(places_, file);
  EXPECT_EQ(saved.record_files, 1);
  EXPECT_EQ(saved.question_sets, 1);
  const std::string first = Class();
  ChangeClass();
  const std::string second = Class();

  const RestoreSummary restored = RestoreBackup(places_, file);
  // ExePath names the machine's program folder: it stays this machine's.
  std::string expected = first;
  expected.replace(expected.find("/first/machine"), 14, "/this/machine");
  EXPECT_EQ(Class(), expected);
  EXPECT_FALSE(fs::exists(places_.app_dir / "K2QXV/はなこ.DK2"));

  // What the restore replaced is a backup of its own.
  ASSERT_FALSE(restored.replaced.empty());
  EXPECT_EQ(restored.replaced.parent_path(), places_.config_dir);
  RestoreBackup(places_, restored.replaced);
  EXPECT_EQ(Class(), second);
}

TEST_F(BackupSetTest, ARestoreThatFailsOnTheWayChangesNothing) {
  const fs::path file = dir_.path() / "class.zbxbak";
  SaveBackup(places_, file);
  ChangeClass();
  // たろう's record file cannot be written back: a folder stands in its place. K2Q.DAT comes
  // before it, so one file has been replaced when the restore fails.
  fs::remove(places_.app_dir / "K2QXV/たろう.DK2");
  WriteFile(places_.app_dir / "K2QXV/たろう.DK2/inside", "x");
  const std::string before = Class();
  EXPECT_THROW(RestoreBackup(places_, file), std::exception);
  EXPECT_EQ(Class(), before);
}

}  // namespace
}  // namespace zbx
