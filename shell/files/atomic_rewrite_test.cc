/*
 * Checks rewrites on real files in a temporary folder by content, permissions and the number of
 * entries left. The hook stops a rewrite at a chosen step. Crashes and a file size limit are
 * played in forked children, which leaves the test process unharmed, and the parent learns the
 * outcome from the exit status. StoppedRewrite holds a child half-way by means of two pipes, so
 * the cleaner can be tried on both a dead and a living owner.
 */
#include "shell/files/atomic_rewrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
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
  // Names with a leading dot count too, so a leftover temporary file shows up here.
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

mode_t ModeOf(const fs::path& path) {
  struct stat st;
  // A file that cannot be examined gives 0, which none of the expected modes equals.
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class AtomicRewriteTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(file_, std::ios::binary) << kOld; }

  static constexpr char kOld[] = " 10 \r\n 20 \r\n";
  // Long enough to run into the 100-byte limit set in one of the tests.
  const std::string new_ = std::string(1000, 'n');
  testing::TempDir dir_;
  // Must stay declared after dir_, whose path its initialiser uses.
  fs::path file_ = dir_.path() / "あいう.DK3";
};

// 0640 differs from both the temporary file's 0600 and the 0644 of a new file under mask 022, so
// it can only come from the old file.
TEST_F(AtomicRewriteTest, ReplacesTheFileAndKeepsItsPermissions) {
  ::chmod(file_.c_str(), 0640);
  RewriteFileAtomically(file_, new_);
  EXPECT_EQ(Slurp(file_), new_);
  EXPECT_EQ(ModeOf(file_), 0640u);
  EXPECT_EQ(EntryCount(dir_.path()), 1);
}

TEST_F(AtomicRewriteTest, NewFileGetsTheUsualPermissions) {
  // A fixed mask makes the expected mode 0666 & ~022 = 0644 wherever the test runs. The mask
  // belongs to the whole process, so it is put back.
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
    // At this step the final permissions are not yet set, so the mode seen is the one the file was
    // created with.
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
  // kRenamed is left out: by then the old file has been replaced.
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
      // _exit runs no destructors, so the temporary file stays behind as after a crash. Status 3
      // tells this exit from a rewrite that ran through.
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

TEST_F(AtomicRewriteTest, RealFailuresLeaveNoTemporaryFile) {
  // The rename fails: the target is a folder.
  const fs::path folder = dir_.path() / "folder.DK3";
  fs::create_directory(folder);
  EXPECT_THROW(RewriteFileAtomically(folder, new_), FileError);
  // The old file and the folder; a leftover would make three.
  EXPECT_EQ(EntryCount(dir_.path()), 2);

  // The write fails: the process may not write files that large.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, writing past the limit returns an error instead of ending the
    // child. The first half is 500 bytes: 100 are stored, then the next write fails.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      RewriteFileAtomically(file_, new_);
    } catch (const FileError&) {
      // By the time the exception arrives here, TempFile's destructor has run, so leaving by _exit
      // skips no cleanup.
      _exit(7);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(Slurp(file_), kOld);
  EXPECT_EQ(EntryCount(dir_.path()), 2);
}

TEST(RewriteTempNameTest, OnlyTheRewritesOwnPattern) {
  EXPECT_TRUE(IsRewriteTempName(".あいう.DK3.tmp-a1B2c3"));
  EXPECT_TRUE(IsRewriteTempName(".x.tmp-XXXXXX"));
  // In order: no mark, no mark again, no leading dot, a suffix too short, one too long, a wrong
  // character in it, no target name, and a damaged mark.
  for (const char* name : {"あいう.DK3", ".あいう.DK3", "あいう.DK3.tmp-a1B2c3", ".x.tmp-a1B2c",
                           ".x.tmp-a1B2c34", ".x.tmp-a1B2c!", ".tmp-a1B2c3", ".x.tmpXa1B2c3"}) {
    EXPECT_FALSE(IsRewriteTempName(name)) << name;
  }
}

// A rewrite that stops half-way in a child process, killed or held until told to go on.
class StoppedRewrite {
 public:
  // Only the parent returns from this constructor; the child ends in _exit. If a pipe or the fork
  // fails, pid_ stays -1 and WaitUntilStopped() returns false.
  StoppedRewrite(const fs::path& file, const std::string& bytes) {
    if (::pipe(to_child_) != 0 || ::pipe(from_child_) != 0) return;
    pid_ = fork();
    if (pid_ != 0) return;
    RewriteFileAtomically(file, bytes, [&](RewriteStep step) {
      if (step != RewriteStep::kHalfWritten) return;
      char c = 0;
      (void)!::write(from_child_[1], &c, 1);
      (void)!::read(to_child_[0], &c, 1);
    });
    _exit(0);
  }
  bool WaitUntilStopped() {
    char c;
    // Blocks until the child's byte arrives; from then on its temporary file exists, half written.
    return pid_ > 0 && ::read(from_child_[0], &c, 1) == 1;
  }
  int Kill() {
    ::kill(pid_, SIGKILL);
    // Waiting makes sure the child, and with it its hold on the file, is gone before the test goes
    // on.
    return Wait();
  }
  int Resume() {
    char c = 0;
    (void)!::write(to_child_[1], &c, 1);
    return Wait();
  }

 private:
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return status;
  }
  pid_t pid_ = -1;
  int to_child_[2] = {-1, -1};
  int from_child_[2] = {-1, -1};
};

TEST_F(AtomicRewriteTest, LeftoversOfKilledRewritesGoButNotThoseStillRunning) {
  const fs::path other = dir_.path() / "かき.DK3";
  StoppedRewrite killed(file_, new_);
  ASSERT_TRUE(killed.WaitUntilStopped());
  killed.Kill();
  StoppedRewrite running(other, "running");
  ASSERT_TRUE(running.WaitUntilStopped());
  // Two near misses the cleaner must spare: one has no mark, the other no leading dot.
  std::ofstream(dir_.path() / ".hidden") << "x";
  std::ofstream(dir_.path() / "notes.tmp-abcdef") << "x";
  // The old file, two temporary files and the two near misses.
  EXPECT_EQ(EntryCount(dir_.path()), 5);

  EXPECT_EQ(RemoveAbandonedRewriteTemps(dir_.path()), 1);
  EXPECT_EQ(EntryCount(dir_.path()), 4);
  const int status = running.Resume();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Slurp(other), "running");
  EXPECT_EQ(Slurp(file_), kOld);
  EXPECT_EQ(RemoveAbandonedRewriteTemps(dir_.path()), 0);
  // Still four, because the resumed rewrite turned its temporary file into its target.
  EXPECT_EQ(EntryCount(dir_.path()), 4);
}

TEST_F(AtomicRewriteTest, MissingFolderIsAFileError) {
  // The temporary file belongs in the missing folder, so creating it is the step that fails.
  EXPECT_THROW(RewriteFileAtomically(dir_.path() / "K9QXV" / "x.DK9", "x"), FileError);
}

}  // namespace
}  // namespace zbx
