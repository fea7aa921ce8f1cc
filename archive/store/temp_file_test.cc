#include "archive/store/temp_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "archive/store/test_support.h"

namespace zbx {
namespace {

namespace fs = std::filesystem;
using testing::Pattern;
using testing::ReadAll;
using testing::ScopedTempDir;

TEST(TemporaryDirectoryTest, ComesFromTmpdirWithATrailingSlashAndALengthLimit) {
  ScopedTempDir guard;  // restores TMPDIR afterwards
  const std::string longest = "/" + std::string(kMaxTempDirectoryLength - 3, 'x');  // + '/' = 259
  const struct {
    const char* env;  // nullptr: unset
    std::string value;
    std::optional<std::string> dir;
  } cases[] = {
      {nullptr, "", "/tmp/"},
      {"", "", "/tmp/"},
      {"set", "/var/t", "/var/t/"},
      {"set", "/var/t/", "/var/t/"},
      {"set", "rel", fs::current_path().string() + "/rel/"},
      {"set", longest, longest + "/"},
      {"set", longest + "y", std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.env == nullptr) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", *c.env ? c.value.c_str() : "", 1);
    }
    EXPECT_EQ(TemporaryDirectory(), c.dir) << c.value;
  }
}

TEST(WriteTemporaryFileTest, NeverFollowsOrReusesAnExistingName) {
  ScopedTempDir dir;
  const std::string target = dir.WriteFile("target", Pattern(3));
  // Occupy every name the prefix can take with a link to another file.
  for (unsigned number = 1; number <= 0xFFFF; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "QJA%X.TMP", number);
    fs::create_symlink(target, dir.path() / name);
  }
  EXPECT_EQ(WriteTemporaryFile("QJA", Pattern(10, 7)), std::nullopt);
  EXPECT_EQ(ReadAll(target), Pattern(3));

  fs::remove(dir.path() / "QJA2A.TMP");
  const auto path = WriteTemporaryFile("QJA", Pattern(10, 7));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (dir.path() / "QJA2A.TMP").string());
  EXPECT_FALSE(fs::is_symlink(*path));
  EXPECT_EQ(ReadAll(*path), Pattern(10, 7));
  EXPECT_EQ(ReadAll(target), Pattern(3));
}

// Lowers the file-size limit so that writes stop part way, as on a full disk.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_;
  sighandler_t old_handler_;
};

TEST(WriteTemporaryFileTest, PartlyWrittenFileIsDeleted) {
  ScopedTempDir dir;
  {
    ScopedFileSizeLimit limit(4096);
    EXPECT_EQ(WriteTemporaryFile("QJA", Pattern(10000)), std::nullopt);
  }
  EXPECT_TRUE(dir.TempFiles().empty());
}

}  // namespace
}  // namespace zbx
