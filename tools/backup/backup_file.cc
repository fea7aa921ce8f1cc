#include "tools/backup/backup_file.h"

#include <zlib.h>

#include <set>

#include "base/little_endian.h"

namespace zbx {
namespace {

// The first bytes: a name, then CR LF, EOF and LF, so a copy that changed line ends is found
// out at once.
constexpr std::string_view kSignature = "ZUBRIX BACKUP\r\n\x1A\n";
constexpr uint32_t kVersion = 1;
constexpr std::string_view kTrailer = "END.";
// Far above what a class keeps (the settings store with its answer log is some megabytes), and
// low enough that a damaged size cannot make the reader allocate without bound.
constexpr uint32_t kMaxEntrySize = 256u << 20;
constexpr uint32_t kMaxTotalSize = 1024u << 20;
constexpr uint32_t kMaxEntries = 100000;
constexpr size_t kMaxNameBytes = 255;

uint32_t Crc(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most 4 GiB at a time; entries are far smaller.
  return static_cast<uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::string Deflate(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw BackupError("cannot compress");
  out.resize(size);
  return out;
}

// A reader over the file that refuses to read past its end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Take(size_t n, const char* what) {
    if (bytes_.size() - pos_ < n) throw BackupError(std::string("the file ends inside ") + what);
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  uint32_t Get32(const char* what) {
    return zbx::Get32(reinterpret_cast<const uint8_t*>(Take(4, what).data()));
  }
  uint16_t Get16(const char* what) {
    return zbx::Get16(reinterpret_cast<const uint8_t*>(Take(2, what).data()));
  }
  size_t pos() const { return pos_; }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

std::string Inflate(std::string_view stored, uint32_t size, const std::string& name) {
  std::string out(size, '\0');
  uLongf out_size = size;
  // zlib wants a writable buffer even for an empty result.
  Bytef empty = 0;
  const int rc =
      uncompress(size == 0 ? &empty : reinterpret_cast<Bytef*>(out.data()), &out_size,
                 reinterpret_cast<const Bytef*>(stored.data()), static_cast<uLong>(stored.size()));
  if ((rc != Z_OK && !(size == 0 && rc == Z_BUF_ERROR)) || out_size != size)
    throw BackupError(name + " is damaged (its data do not unpack)");
  return out;
}

bool IsDigit16(char c) { return c >= '1' && c <= '6'; }

// A player's part of a record file name: what the game would accept as a name in a path.
bool IsPlayerFileStem(std::string_view stem) {
  if (stem.empty() || stem == "." || stem == "..") return false;
  for (char c : stem)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

}  // namespace

bool IsBackupEntryName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  if (name == "settings.db" || name == "about.txt") return true;
  // K<n>QXV/...
  if (name.size() < 8 || name[0] != 'K' || !IsDigit16(name[1]) || name.substr(2, 4) != "QXV/")
    return false;
  const char n = name[1];
  const std::string_view file = name.substr(6);
  if (file == std::string("K") + n + "Q.DAT" || file == std::string("K") + n + "PIC.DAT")
    return true;
  const std::string extension = std::string(".DK") + n;
  if (file.size() <= extension.size() || file.substr(file.size() - extension.size()) != extension)
    return false;
  return IsPlayerFileStem(file.substr(0, file.size() - extension.size()));
}

std::string EncodeBackup(const std::vector<BackupEntry>& entries) {
  std::vector<uint8_t> out;
  PutBytes(out, kSignature);
  Put32(out, kVersion);
  Put32(out, static_cast<uint32_t>(entries.size()));
  for (const BackupEntry& e : entries) {
    if (!IsBackupEntryName(e.name)) throw BackupError("cannot keep " + e.name + " in a backup");
    if (e.bytes.size() > kMaxEntrySize) throw BackupError(e.name + " is too large to keep");
    const std::string stored = Deflate(e.bytes);
    Put16(out, static_cast<uint32_t>(e.name.size()));
    PutBytes(out, e.name);
    Put32(out, static_cast<uint32_t>(e.bytes.size()));
    Put32(out, static_cast<uint32_t>(stored.size()));
    Put32(out, Crc(e.bytes));
    PutBytes(out, stored);
  }
  Put32(out, Crc(std::string_view(reinterpret_cast<const char*>(out.data()), out.size())));
  PutBytes(out, kTrailer);
  return std::string(out.begin(), out.end());
}

std::vector<BackupEntry> DecodeBackup(std::string_view bytes) {
  Reader in(bytes);
  if (in.left() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
    throw BackupError("this is not a Zubrix backup file");
  in.Take(kSignature.size(), "the signature");
  // The whole file's CRC first: damage anywhere is reported as such.
  if (bytes.size() < kSignature.size() + 8 + 4 + kTrailer.size() ||
      bytes.substr(bytes.size() - kTrailer.size()) != kTrailer)
    throw BackupError("the backup file is cut short");
  const size_t body = bytes.size() - kTrailer.size() - 4;
  const uint32_t file_crc = Get32(reinterpret_cast<const uint8_t*>(bytes.data() + body));
  if (Crc(bytes.substr(0, body)) != file_crc) throw BackupError("the backup file is damaged");

  if (in.Get32("the header") != kVersion)
    throw BackupError("the backup was made by a newer version of the program");
  const uint32_t count = in.Get32("the header");
  if (count > kMaxEntries) throw BackupError("the backup file is damaged (too many entries)");
  std::vector<BackupEntry> entries;
  std::set<std::string> names;
  uint64_t total = 0;
  for (uint32_t i = 0; i < count; ++i) {
    BackupEntry e;
    const uint16_t name_size = in.Get16("an entry");
    e.name = std::string(in.Take(name_size, "an entry's name"));
    if (!IsBackupEntryName(e.name))
      throw BackupError("the backup holds a file it may not restore: " + e.name);
    if (!names.insert(e.name).second) throw BackupError("the backup holds " + e.name + " twice");
    const uint32_t size = in.Get32("an entry");
    const uint32_t stored_size = in.Get32("an entry");
    const uint32_t crc = in.Get32("an entry");
    total += size;
    if (size > kMaxEntrySize || total > kMaxTotalSize)
      throw BackupError(e.name + " is larger than a backup may hold");
    // Deflate shrinks by at most about 1:1032; a size beyond that is damage, found before the
    // memory for it is taken.
    if (size / 1032 > stored_size + 64) throw BackupError(e.name + " is damaged");
    e.bytes = Inflate(in.Take(stored_size, e.name.c_str()), size, e.name);
    if (Crc(e.bytes) != crc) throw BackupError(e.name + " is damaged");
    entries.push_back(std::move(e));
  }
  if (in.pos() != body) throw BackupError("the backup file is damaged (data after the last file)");
  return entries;
}

}  // namespace zbx
