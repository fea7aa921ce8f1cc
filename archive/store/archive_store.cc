#include "archive/store/archive_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "archive/store/temp_file.h"

namespace zbx {
namespace {

constexpr char kCountKey[] = "NumberOfIDs";

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Closes the file on every path out of AddEntry.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads until out is full; a failed read or an early end of file gives false.
bool ReadAll(int fd, std::span<uint8_t> out) {
  while (!out.empty()) {
    const ssize_t got = read(fd, out.data(), out.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out = out.subspan(static_cast<size_t>(got));
  }
  return true;
}

}  // namespace

std::string BlobKey(int32_t index) { return "Bin" + std::to_string(index); }

ArchiveStore::~ArchiveStore() { ReleaseAll(); }

int32_t ArchiveStore::AddEntry(std::string_view name, const std::string& path) {
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return kAddOpenFailed;
  struct stat info;
  if (fstat(file.get(), &info) != 0 || info.st_size < 0) return kAddOpenFailed;
  try {
    auto block = EntryBlock::MakeForData(name, static_cast<size_t>(info.st_size));
    if (!block) return kAddOpenFailed;  // too large for a 32-bit body
    if (!ReadAll(file.get(), block->MutableData())) return kAddOpenFailed;
    entries_.push_back(ArchiveEntry{std::move(*block), {}});
  } catch (const std::bad_alloc&) {
    return kAddNoMemory;
  }
  return EntryCount() - 1;
}

bool ArchiveStore::RemoveEntry(std::string_view name) {
  const int32_t index = FindEntry(name);
  if (index < 0) return false;
  ReleaseEntry(index);
  entries_.erase(entries_.begin() + index);
  return true;
}

int32_t ArchiveStore::FindEntry(std::string_view name) const {
  for (int32_t i = 0; i < EntryCount(); ++i) {
    if (EqualIgnoringCase(entries_[i].block.Name(), name)) return i;
  }
  return -1;
}

EntryContentView ArchiveStore::EntryContent(int32_t index) const {
  const EntryBlock& block = entries_[index].block;
  return {block.Name(), block.Data()};
}

bool ArchiveStore::DoPropExchange(PropertyExchange& exchange) {
  if (exchange.Mode() == ExchangeMode::kSave) return Save(exchange);
  ReleaseAll();
  if (exchange.Mode() == ExchangeMode::kReset) {
    entries_.clear();
    return true;
  }
  bool loaded = false;
  try {
    loaded = Load(exchange);
  } catch (const std::bad_alloc&) {
  }
  if (!loaded) entries_.clear();
  return loaded;
}

bool ArchiveStore::Load(PropertyExchange& exchange) {
  int32_t count = 0;
  if (!exchange.ExchangeLong(kCountKey, &count, 0) || count < 0) return false;
  // Grown blob by blob: a stored count is not trusted for a reservation.
  std::vector<ArchiveEntry> loaded;
  std::vector<uint8_t> body;
  for (int32_t i = 0; i < count; ++i) {
    if (!exchange.LoadBlob(BlobKey(i), &body)) return false;
    auto block = EntryBlock::FromBody(body);
    if (!block) return false;
    loaded.push_back(ArchiveEntry{std::move(*block), {}});
  }
  entries_ = std::move(loaded);
  return true;
}

bool ArchiveStore::Save(PropertyExchange& exchange) const {
  int32_t count = EntryCount();
  if (!exchange.ExchangeLong(kCountKey, &count, 0)) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!exchange.SaveBlob(BlobKey(i), entries_[i].block.Body())) return false;
  }
  return true;
}

bool ArchiveStore::ExtractEntry(int32_t index) {
  auto path = WriteTemporaryFile(kTempPrefix, entries_[index].block.Data());
  if (!path) return false;
  entries_[index].extraction_path = std::move(*path);
  return true;
}

bool ArchiveStore::ReleaseEntry(int32_t index) {
  std::string& record = entries_[index].extraction_path;
  if (record.empty()) return false;
  unlink(record.c_str());
  record.clear();
  return true;
}

void ArchiveStore::ReleaseAll() {
  for (int32_t i = 0; i < EntryCount(); ++i) ReleaseEntry(i);
}

}  // namespace zbx
