// The backup file: what goes in comes back byte for byte, and any damage is found before a
// single file is handed out.
#include "tools/backup/backup_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "base/little_endian.h"

namespace zbx {
namespace {

using ::testing::HasSubstr;

std::vector<BackupEntry> Sample() {
  return {
      {"settings.db", std::string("SQLite format 3\0", 16) + std::string(4000, 'x')},
      {"K3QXV/たろう.DK3", " 1250 \r\n 0 \r\n"},
      {"K3QXV/K3Q.DAT", "@兄,@あに"},
      {"K3QXV/empty.DK3", ""},
  };
}

// The error message of decoding `bytes`, or "" when it decodes.
std::string DecodeError(const std::string& bytes) {
  try {
    DecodeBackup(bytes);
  } catch (const BackupError& e) {
    return e.what();
  }
  return "";
}

// Puts a valid file CRC on a body changed on purpose, so the checks behind it are reached.
std::string Reseal(std::string file) {
  file.resize(file.size() - 8);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(file.data()),
                          static_cast<uInt>(file.size()));
  std::vector<uint8_t> tail;
  Put32(tail, static_cast<uint32_t>(crc));
  return file + std::string(tail.begin(), tail.end()) + "END.";
}

TEST(BackupFile, EntriesComeBackByteForByte) {
  const std::string file = EncodeBackup(Sample());
  const std::vector<BackupEntry> back = DecodeBackup(file);
  ASSERT_EQ(back.size(), Sample().size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].name, Sample()[i].name);
    EXPECT_EQ(back[i].bytes, Sample()[i].bytes);
  }
  EXPECT_LT(file.size(), 600u);  // kept deflated
  EXPECT_TRUE(DecodeBackup(EncodeBackup({})).empty());
}

TEST(BackupFile, NamesThatCouldLeaveTheirFolderAreNeitherWrittenNorRead) {
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {
      {"settings.db", true},
      {"about.txt", true},
      {"K1QXV/K1Q.DAT", true},
      {"K6QXV/K6PIC.DAT", true},
      {"K3QXV/あいう.DK3", true},
      {"K3QXV/K4Q.DAT", false},
      {"K3QXV/あ.DK4", false},
      {"K7QXV/あ.DK7", false},
      {"K3QXV/.DK3", false},
      {"K3QXV/../x.DK3", false},
      {"K3QXV/a/b.DK3", false},
      {"K3QXV/..", false},
      {"K3QXV/a\\b.DK3", false},
      {"/etc/passwd", false},
      {"../settings.db", false},
      {"K3QXV/x.DK3.tmp", false},
      {"settings.db-wal", false},
      {"", false},
      {"K3QXV/" + std::string(300, 'a') + ".DK3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBackupEntryName(c.name), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_THROW(EncodeBackup({{c.name, "x"}}), BackupError) << c.name;
    }
  }
}

TEST(BackupFile, DamageIsFoundAndNamed) {
  const std::string good = EncodeBackup(Sample());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  std::string version = good;
  version[18] = 2;
  // A name the reader must refuse, with the file's CRC made right again.
  std::string evil = good;
  const size_t at = evil.find("K3QXV/K3Q.DAT");
  evil.replace(at, 13, "../../../.bas");
  const std::string twice = EncodeBackup({{"about.txt", "a"}, {"about.txt", "b"}});
  struct Case {
    std::string bytes, fault;
  } cases[] = {
      {"", "not a Zubrix backup file"},
      {"PK\3\4 a zip file", "not a Zubrix backup file"},
      {good.substr(0, good.size() - 1), "cut short"},
      {good.substr(0, good.size() / 2), "cut short"},
      {flipped, "the backup file is damaged"},
      {Reseal(version), "newer version"},
      {Reseal(evil), "may not restore: ../../../.bas"},
      {twice, "holds about.txt twice"},
      {Reseal(good.substr(0, good.size() - 8) + "junk" + good.substr(good.size() - 8)),
       "data after the last file"},
  };
  for (const Case& c : cases) EXPECT_THAT(DecodeError(c.bytes), HasSubstr(c.fault)) << c.fault;
  EXPECT_EQ(DecodeError(good), "");
}

TEST(BackupFile, AnEntryWhoseDataDoNotMatchItsCrcIsDamaged) {
  std::string file = EncodeBackup({{"about.txt", "hello"}});
  // The entry's own CRC sits just before its deflated bytes; change it and reseal the file.
  const size_t crc_at = file.find("about.txt") + 9 + 8;
  file[crc_at] ^= 1;
  EXPECT_THAT(DecodeError(Reseal(file)), HasSubstr("about.txt is damaged"));
}

}  // namespace
}  // namespace zbx
