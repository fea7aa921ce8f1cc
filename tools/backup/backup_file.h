#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zbx {

// A backup that cannot be written or read back; what() says why.
class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One file kept in a backup. Names are relative, '/'-separated:
//   "settings.db"            the settings store (a consistent copy)
//   "about.txt"              what the backup holds, for people
//   "K<n>QXV/K<n>Q.DAT", "K<n>QXV/K<n>PIC.DAT"    a grade's installed question set
//   "K<n>QXV/<player>.DK<n>" a player's record file
struct BackupEntry {
  std::string name;
  std::string bytes;
};

// Whether a name may be stored and restored: one of the forms above, the grade digit the same
// in folder and extension, a player name that cannot leave its folder.
bool IsBackupEntryName(std::string_view name);

// The backup file: a signature, then each entry (name, size, CRC-32, deflated bytes), then a
// CRC-32 of everything before it. Throws BackupError for a name that may not be stored.
std::string EncodeBackup(const std::vector<BackupEntry>& entries);

// Reads a whole backup file back, checking everything before returning: signature and
// version, every name, no name twice, sizes, each entry's CRC after inflating and the file's
// own CRC. Throws BackupError naming the first fault.
std::vector<BackupEntry> DecodeBackup(std::string_view bytes);

}  // namespace zbx
