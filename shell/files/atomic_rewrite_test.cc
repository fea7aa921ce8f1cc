#include "shell/files/atomic_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "shell/files/file_error.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int EntryCount(const fs::path& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

mode_t ModeOf(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class AtomicRewriteTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(file_, std::ios::binary) << kOld; }

  static constexpr char kOld[] = " 10 \r\n 20 \r\n";
  const std::string new_ = std::string(1000, 'n');
  testing::TempDir dir_;
  fs::path file_ = dir_.path() / "あいう.DK3";
};

TEST_F(AtomicRewriteTest, ReplacesTheFileAndKeepsItsPermissions) {
  ::chmod(file_.c_str(), 0640);
  RewriteFileAtomically(file_, new_);
  EXPECT_EQ(Slurp(file_), new_);
  EXPECT_EQ(ModeOf(file_), 0640u);
  EXPECT_EQ(EntryCount(dir_.path()), 1);
}

TEST_F(AtomicRewriteTest, NewFileGetsTheUsualPermissions) {
  mode_t old_mask = ::umask(022);
  fs::path fresh = dir_.path() / "new.DK1";
  RewriteFileAtomically(fresh, "");
  ::umask(old_mask);
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_EQ(fs::file_size(fresh), 0u);
  EXPECT_EQ(ModeOf(fresh), 0644u);
}

TEST_F(AtomicRewriteTest, TemporaryFileIsOwnerOnlyBesideTheTargetAndGoneAfterwards) {
  fs::path temp;
  mode_t mode = 0;
  RewriteFileAtomically(file_, new_, [&](RewriteStep step) {
    if (step != RewriteStep::kHalfWritten) return;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      if (entry.path() != file_) temp = entry.path();
    }
    mode = ModeOf(temp);
  });
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.parent_path(), dir_.path());
  EXPECT_EQ(mode, 0600u);
  EXPECT_FALSE(fs::exists(temp));
}

TEST_F(AtomicRewriteTest, FailureBeforeTheRenameLeavesTheOldFileWholeAndNoLeftovers) {
  for (RewriteStep failing :
       {RewriteStep::kTempCreated, RewriteStep::kHalfWritten, RewriteStep::kSynced}) {
    EXPECT_THROW(RewriteFileAtomically(file_, new_,
                                       [&](RewriteStep step) {
                                         if (step == failing) throw std::runtime_error("disk full");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(Slurp(file_), kOld) << static_cast<int>(failing);
    EXPECT_EQ(EntryCount(dir_.path()), 1) << static_cast<int>(failing);
  }
}

TEST_F(AtomicRewriteTest, CrashMidWriteLeavesTheOldFileWhole) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RewriteFileAtomically(file_, new_, [](RewriteStep step) {
      if (step == RewriteStep::kHalfWritten) _exit(3);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(Slurp(file_), kOld);
  // A crash leaves the half-written temporary file, never a half-written target.
  EXPECT_EQ(EntryCount(dir_.path()), 2);
}

TEST_F(AtomicRewriteTest, MissingFolderIsAFileError) {
  EXPECT_THROW(RewriteFileAtomically(dir_.path() / "K9QXV" / "x.DK9", "x"), FileError);
}

}  // namespace
}  // namespace zbx
