// A backup file from outside: any bytes must decode or be refused with BackupError, and what
// decodes holds only names that stay inside their folders. The input is tried as it is and
// with a right CRC and trailer put on it, so the checks behind the file's CRC are reached too.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/backup/backup_file.h"

namespace {

void Decode(const std::string& bytes) {
  try {
    for (const zbx::BackupEntry& e : zbx::DecodeBackup(bytes))
      if (!zbx::IsBackupEntryName(e.name) || e.bytes.size() > (1u << 30)) __builtin_trap();
  } catch (const zbx::BackupError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Decode(bytes);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size));
  std::string sealed = bytes;
  for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  Decode(sealed + "END.");
  return 0;
}
