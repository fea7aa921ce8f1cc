/*
 * Runs Files and FileChanges against real files in temporary folders. The fixture's Files reports
 * to a recording sink, so a test can check the trace lines as well as what is on disk.
 */
#include "shell/files/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "shell/files/file_changes.h"
#include "shell/testing/recording_trace_sink.h"
#include "shell/testing/temp_dir.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directory(app_ / "K3QXV"); }

  // Members are built in the order written: app_ needs dir_, and files_ needs app_ and keeps a
  // pointer to trace_, so this order must stay.
  testing::TempDir dir_;
  fs::path app_ = dir_.path();
  testing::RecordingTraceSink trace_;
  Files files_{app_, &trace_};
};

TEST_F(FilesTest, WritesAndDeletesAreReportedRelativeToTheProgramFolder) {
  testing::TempDir elsewhere;
  files_.WriteAll(app_ / "K3QXV" / "あいう.DK3", " 0 \r\n");
  // The detour through ".." is resolved before the name is made, so the trace shows plain
  // "K3QXV/b.DK3".
  files_.WriteAll(app_ / "K3QXV" / ".." / "K3QXV" / "b.DK3", "");
  // Outside the program folder the full path is reported. The expected text uses canonical because
  // the temporary folder itself may be reached through a link.
  files_.WriteAll(elsewhere.path() / "c.txt", "c");
  EXPECT_TRUE(files_.Delete(app_ / "K3QXV" / "あいう.DK3"));
  // The file is already gone: the result is false and no trace line is added, which is why only
  // one delete is expected below.
  EXPECT_FALSE(files_.Delete(app_ / "K3QXV" / "あいう.DK3"));
  EXPECT_THAT(
      trace_.lines(),
      ElementsAre("file write \"K3QXV/あいう.DK3\"", "file write \"K3QXV/b.DK3\"",
                  "file write \"" + fs::canonical(elsewhere.path()).generic_string() + "/c.txt\"",
                  "file delete \"K3QXV/あいう.DK3\""));
}

TEST_F(FilesTest, ReadsBackWhatWasWritten) {
  files_.WriteAll(app_ / "K3QXV" / "x.DK3", " 5 \r\n 6 \r\n");
  EXPECT_EQ(files_.ReadAll(app_ / "K3QXV" / "x.DK3"), " 5 \r\n 6 \r\n");
  TextInput in = files_.OpenInput(app_ / "K3QXV" / "x.DK3");
  EXPECT_EQ(in.ReadNumber(), 5);
  EXPECT_THROW(files_.ReadAll(app_ / "K3QXV" / "missing.DK3"), FileError);
  // A folder can be opened for reading on Linux, but reading bytes from it fails, so this covers
  // the error path after open.
  EXPECT_THROW(files_.ReadAll(app_ / "K3QXV"), FileError);
}

TEST_F(FilesTest, RenameRefusesToReplaceAnExistingFile) {
  const fs::path pic = app_ / "K3QXV" / "K3PIC.DAT", bmp = app_ / "K3QXV" / "K3DAT.BMP";
  files_.WriteAll(pic, "sheet");
  files_.Rename(pic, bmp);
  EXPECT_FALSE(files_.Exists(pic));
  EXPECT_EQ(files_.ReadAll(bmp), "sheet");

  // The first rename took this name away, so the file is created afresh; now both names exist and
  // the rename must fail with both contents intact.
  files_.WriteAll(pic, "other");
  EXPECT_THROW(files_.Rename(pic, bmp), FileError);
  EXPECT_EQ(files_.ReadAll(pic), "other");
  EXPECT_EQ(files_.ReadAll(bmp), "sheet");
  EXPECT_THROW(files_.Rename(app_ / "K3QXV" / "none", app_ / "K3QXV" / "none2"), FileError);
}

// A change of several files is taken back whole: replaced files get their bytes again, new
// ones go, deleted ones come back.
TEST_F(FilesTest, FileChangesAreTakenBackWhole) {
  files_.WriteAll(app_ / "K3QXV" / "old.DK3", "old");
  files_.WriteAll(app_ / "K3QXV" / "gone.DK3", "gone");
  FileChanges changes(app_);
  changes.Write(app_ / "K3QXV" / "old.DK3", "new");
  changes.Write(app_ / "K4QXV" / "made.DK4", "made");  // its folder is made too
  changes.Delete(app_ / "K3QXV" / "gone.DK3");
  // A second change to the same file saves "new" as its earlier bytes. Undo must therefore run
  // backwards to end at "old"; going forwards would leave "new".
  changes.Write(app_ / "K3QXV" / "old.DK3", "newer");
  EXPECT_EQ(files_.ReadAll(app_ / "K3QXV" / "old.DK3"), "newer");
  EXPECT_FALSE(files_.Exists(app_ / "K3QXV" / "gone.DK3"));
  changes.Undo();
  EXPECT_EQ(files_.ReadAll(app_ / "K3QXV" / "old.DK3"), "old");
  EXPECT_EQ(files_.ReadAll(app_ / "K3QXV" / "gone.DK3"), "gone");
  EXPECT_FALSE(files_.Exists(app_ / "K4QXV" / "made.DK4"));
}

}  // namespace
}  // namespace zbx
