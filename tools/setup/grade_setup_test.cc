#include "tools/setup/grade_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/settings/memory_settings_store.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

std::string QuestionFile(int levels) {
  std::string dat;
  for (int e = 0; e < levels * 10; ++e) dat += "@一,@いち,@[x],\"@　い,ち\"\r\n";
  return dat;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GradeSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("zbx_setup_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    source_ = root_ / "grades";
    app_ = root_ / "app";
    fs::create_directories(app_);
    PutSource(3, 5, "BM first");
  }
  void TearDown() override { fs::remove_all(root_); }

  void PutSource(int grade, int levels, const std::string& pic) {
    const std::string n = std::to_string(grade);
    WriteFile(source_ / ("K" + n + "QXV") / ("K" + n + "Q.DAT"), QuestionFile(levels));
    WriteFile(source_ / ("K" + n + "QXV") / ("K" + n + "PIC.DAT"), pic);
  }
  std::string Get(std::string_view section, std::string_view key) {
    return store_.Read("ZBRX32", section, key, "<absent>");
  }

  fs::path root_, source_, app_;
  MemorySettingsStore store_;
};

TEST_F(GradeSetupTest, FreshInstallCopiesTheSetAndWritesTheThreeKeys) {
  const GradeSetupResult r = InstallGrade(3, source_, app_, store_);
  EXPECT_TRUE(r.first_install);
  EXPECT_EQ(r.level_num, 4);
  EXPECT_EQ(ReadFile(app_ / "K3QXV" / "K3Q.DAT"), QuestionFile(5));
  EXPECT_EQ(ReadFile(app_ / "K3QXV" / "K3PIC.DAT"), "BM first");
  EXPECT_EQ(Get("SYSTEM", "K3SET"), "1");
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "3");
  EXPECT_EQ(Get("K3QXV", "LevelNum"), "4");
  // Nothing else is written: the game records ExePath itself at its first start.
  EXPECT_EQ(Get("SYSTEM", "ExePath"), "<absent>");
  EXPECT_EQ(Get("K3QXV", "RecPlayerNum"), "<absent>");
}

TEST_F(GradeSetupTest, ReinstallUpdatesQuestionFilesAndKeepsPlayersAndRecords) {
  InstallGrade(3, source_, app_, store_);
  // A pupil has played: a player, a record file, a best score, a stray file of the game.
  store_.Write("ZBRX32", "K3QXV", "RecPlayerNum", "1");
  store_.Write("ZBRX32", "K3QXV", "Player0", "あいう");
  store_.Write("ZBRX32", "K3QXV", "Level0", "2");
  store_.Write("ZBRX32", "K3QXV", "HiScore0", "1250");
  store_.Write("ZBRX32", "K3QXV", "Champ0", "あいう");
  store_.Write("ZBRX32", "K3QXV", "Speed", "1500");
  store_.Write("ZBRX32", "SYSTEM", "LastUse", "1");
  const std::string record = " 1250 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n";
  WriteFile(app_ / "K3QXV" / "あいう.DK3", record);

  PutSource(3, 6, "BM second");
  const GradeSetupResult r = InstallGrade(3, source_, app_, store_);
  EXPECT_FALSE(r.first_install);
  EXPECT_EQ(ReadFile(app_ / "K3QXV" / "K3Q.DAT"), QuestionFile(6));
  EXPECT_EQ(ReadFile(app_ / "K3QXV" / "K3PIC.DAT"), "BM second");
  EXPECT_EQ(ReadFile(app_ / "K3QXV" / "あいう.DK3"), record);
  EXPECT_EQ(Get("K3QXV", "LevelNum"), "5");
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "3");
  for (const auto& [key, value] :
       std::vector<std::pair<std::string, std::string>>{{"RecPlayerNum", "1"},
                                                        {"Player0", "あいう"},
                                                        {"Level0", "2"},
                                                        {"HiScore0", "1250"},
                                                        {"Champ0", "あいう"},
                                                        {"Speed", "1500"}})
    EXPECT_EQ(Get("K3QXV", key), value) << key;
}

// A returning pupil finds the grade they used last; only a LastUse that names no set-up grade
// is replaced by the grade being installed.
TEST_F(GradeSetupTest, LastUseMovesOnlyWhenItNamesNoSetUpGrade) {
  PutSource(2, 5, "BM");
  struct Case {
    const char* name;
    std::vector<int> set_up_before;  // K<n>SET = 1
    const char* last_use;            // nullptr: absent
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"first install", {}, nullptr, "3"},
      {"another grade set up and used last", {2}, "2", "2"},
      {"the same grade used last", {3}, "3", "3"},
      {"used last but not set up", {}, "2", "3"},
      {"zero", {2}, "0", "3"},
      {"not a grade", {2}, "9", "3"},
      {"not a number", {2}, "two", "3"},
  };
  for (const Case& c : cases) {
    MemorySettingsStore store;
    for (int g : c.set_up_before)
      store.Write("ZBRX32", "SYSTEM", "K" + std::to_string(g) + "SET", "1");
    if (c.last_use != nullptr) store.Write("ZBRX32", "SYSTEM", "LastUse", c.last_use);
    InstallGrade(3, source_, app_, store);
    EXPECT_EQ(store.Read("ZBRX32", "SYSTEM", "LastUse", "<absent>"), c.expected) << c.name;
  }
  // Setting up every grade on a fresh machine leaves the first one selected.
  MemorySettingsStore fresh;
  InstallGrade(2, source_, app_, fresh);
  InstallGrade(3, source_, app_, fresh);
  EXPECT_EQ(fresh.Read("ZBRX32", "SYSTEM", "LastUse", ""), "2");
}

TEST_F(GradeSetupTest, FirstGradesStartSlowUnlessASpeedIsStored) {
  for (int g : {1, 2, 3, 6}) PutSource(g, 5, "BM");
  InstallGrade(1, source_, app_, store_);
  InstallGrade(3, source_, app_, store_);
  InstallGrade(6, source_, app_, store_);
  EXPECT_EQ(Get("K1QXV", "Speed"), "3000");
  EXPECT_EQ(Get("K3QXV", "Speed"), "<absent>");
  EXPECT_EQ(Get("K6QXV", "Speed"), "<absent>");
  EXPECT_EQ(Get("K1QXV", "HiSpeed"), "<absent>");
  // A speed chosen on the speed settings screen survives a reinstall.
  store_.Write("ZBRX32", "K2QXV", "Speed", "1500");
  InstallGrade(2, source_, app_, store_);
  EXPECT_EQ(Get("K2QXV", "Speed"), "1500");
  store_.Write("ZBRX32", "K1QXV", "Speed", "2200");
  InstallGrade(1, source_, app_, store_);
  EXPECT_EQ(Get("K1QXV", "Speed"), "2200");
}

TEST_F(GradeSetupTest, ReinstallRemovesASheetLeftUnderItsLoadTimeName) {
  InstallGrade(3, source_, app_, store_);
  WriteFile(app_ / "K3QXV" / "K3DAT.BMP", "BM stale");
  InstallGrade(3, source_, app_, store_);
  EXPECT_FALSE(fs::exists(app_ / "K3QXV" / "K3DAT.BMP"));
  EXPECT_TRUE(fs::exists(app_ / "K3QXV" / "K3PIC.DAT"));
}

TEST_F(GradeSetupTest, RefusesMissingOrBrokenSourcesWithoutWritingSettings) {
  EXPECT_THROW(InstallGrade(5, source_, app_, store_), SetupError);  // no grade 5 built
  PutSource(2, 5, "not a bitmap");
  EXPECT_THROW(InstallGrade(2, source_, app_, store_), SetupError);
  PutSource(4, 4, "BM");  // four levels are too few
  EXPECT_THROW(InstallGrade(4, source_, app_, store_), SetupError);
  EXPECT_EQ(Get("SYSTEM", "LastUse"), "<absent>");
  EXPECT_EQ(Get("SYSTEM", "K2SET"), "<absent>");
  EXPECT_EQ(Get("SYSTEM", "K4SET"), "<absent>");
}

TEST_F(GradeSetupTest, ProgramDirectoryComesFromTheArgumentOrExePath) {
  EXPECT_THROW(FindAppDir(std::nullopt, store_), SetupError);
  store_.Write("ZBRX32", "SYSTEM", "ExePath", (app_.string() + "/"));
  EXPECT_EQ(FindAppDir(std::nullopt, store_), app_);
  EXPECT_EQ(FindAppDir(root_ / "other", store_), root_ / "other");
  EXPECT_THROW(FindAppDir(fs::path("/"), store_), SetupError);
}

TEST(GradeSetupNames, GradeFollowsTheProgramName) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"/opt/zubrix/Q1_INST.EXE", 1},
      {"Q6_INST.EXE", 6},
      {"q3_inst.exe", 3},
      {"./Q4_INST", 4},
      {"zbx-setup", 0},
      {"Q7_INST.EXE", 0},
      {"Q1_INST.EXE.bak", 0},
  };
  for (const auto& [name, grade] : cases) EXPECT_EQ(GradeFromProgramName(name), grade) << name;
}

TEST(GradeSetupLevels, LevelNumCountsWholeLevelsOfFortyItems) {
  EXPECT_EQ(LevelNumOfQuestionFile(QuestionFile(5)), 4);
  EXPECT_EQ(LevelNumOfQuestionFile(QuestionFile(20)), 19);
  // A comma inside quotes does not split the mask item.
  EXPECT_EQ(LevelNumOfQuestionFile(QuestionFile(8)), 7);
  EXPECT_THROW(LevelNumOfQuestionFile(QuestionFile(21)), SetupError);
  EXPECT_THROW(LevelNumOfQuestionFile(QuestionFile(5) + "@extra\r\n"), SetupError);
  EXPECT_THROW(LevelNumOfQuestionFile(""), SetupError);
  std::string empty_item = QuestionFile(5);
  empty_item.replace(0, 2, "\"\"");  // the first item without even its lead character
  EXPECT_THROW(LevelNumOfQuestionFile(empty_item), SetupError);
}

}  // namespace
}  // namespace zbx
