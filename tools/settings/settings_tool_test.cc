#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

struct Result {
  int status;
  std::string out;
};

class SettingsToolTest : public ::testing::Test {
 protected:
  Result Run(const std::string& args) {
    std::string command = std::string(ZBX_SETTINGS_TOOL) + " --config '" + dir_.path().string() +
                          "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    Result result{-1, ""};
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  testing::TempDir dir_;
};

TEST_F(SettingsToolTest, GetSetListAndDump) {
  EXPECT_EQ(Run("get K1QXV LevelNum").status, 1);
  EXPECT_EQ(Run("get K1QXV LevelNum 0").out, "0\n");
  EXPECT_EQ(Run("set K1QXV LevelNum 18").status, 0);
  EXPECT_EQ(Run("set SYSTEM K1SET 1").status, 0);
  EXPECT_EQ(Run("--app OTHER set SYSTEM X 'a \"b\"'").status, 0);
  EXPECT_EQ(Run("get k1qxv levelnum").out, "18\n");
  EXPECT_EQ(Run("list").out, "[K1QXV]\nLevelNum=18\n\n[SYSTEM]\nK1SET=1\n");
  EXPECT_EQ(Run("list SYSTEM").out, "[SYSTEM]\nK1SET=1\n");
  EXPECT_EQ(
      Run("dump").out,
      "OTHER SYSTEM X \"a \\\"b\\\"\"\nZBRX32 K1QXV LevelNum \"18\"\nZBRX32 SYSTEM K1SET \"1\"\n");
}

TEST_F(SettingsToolTest, BadUsageFails) {
  for (const char* args : {"", "get K1QXV", "set K1QXV Speed", "frobnicate", "--bogus list"}) {
    EXPECT_EQ(Run(args).status, 2) << args;
  }
}

}  // namespace
}  // namespace zbx
