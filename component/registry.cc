#include "component/registry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "component/guid.h"
#include "component/member_table.h"
#include "component/number_text.h"

namespace zbx {

namespace fs = std::filesystem;

namespace {

// Record files are tiny; anything larger is not ours.
constexpr std::uintmax_t kMaxRecordBytes = 64 * 1024;

std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Calls fn(key, value) for each "key=value" line; lines without '=' are ignored.
template <typename Fn>
void ForEachLine(std::string_view text, Fn fn) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    fn(line.substr(0, eq), line.substr(eq + 1));
  }
}

bool ParseUnsigned(std::string_view text, uint32_t* value) {
  if (text.size() > 10) return false;
  const auto v = ParseUnsignedText(text, 10, UINT32_MAX);
  if (!v) return false;
  *value = static_cast<uint32_t>(*v);
  return true;
}

bool ParseVersion(std::string_view text, uint16_t* major, uint16_t* minor) {
  const size_t dot = text.find('.');
  uint32_t a = 0, b = 0;
  if (dot == std::string_view::npos || !ParseUnsigned(text.substr(0, dot), &a) ||
      !ParseUnsigned(text.substr(dot + 1), &b) || a > 0xFFFF || b > 0xFFFF) {
    return false;
  }
  *major = static_cast<uint16_t>(a);
  *minor = static_cast<uint16_t>(b);
  return true;
}

std::string Version(uint16_t major, uint16_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

std::optional<std::string> ReadSmallFile(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size > kMaxRecordBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes beside the target and renames, so a reader never sees half a record.
bool WriteFileAtomically(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return false;
  const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool RemoveIfPresent(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

}  // namespace

std::string FormatClassRecord(const ClassRecord& r) {
  std::string pages;
  for (const ZbxGuid& page : r.pages) {
    if (!pages.empty()) pages += ',';
    pages += FormatGuid(page);
  }
  std::string text;
  text += "clsid=" + FormatGuid(r.clsid) + "\n";
  text += "progid=" + r.prog_id + "\n";
  text += "name=" + r.type_name + "\n";
  text += "module=" + r.module_path + "\n";
  text += "misc_status=" + Hex32(r.misc_status) + "\n";
  text += "threading=" + r.threading + "\n";
  text += std::string("insertable=") + (r.insertable ? "1" : "0") + "\n";
  text += "toolbox_bitmap=" + std::to_string(r.toolbox_bitmap) + "\n";
  if (r.typelib) {
    text += "typelib=" + FormatGuid(*r.typelib) + "\n";
    text += "typelib_version=" + Version(r.typelib_major, r.typelib_minor) + "\n";
  }
  text += "pages=" + pages + "\n";
  return text;
}

std::optional<ClassRecord> ParseClassRecord(std::string_view text) {
  ClassRecord r;
  bool ok = true, have_clsid = false;
  ForEachLine(text, [&](std::string_view key, std::string_view value) {
    uint32_t n = 0;
    if (key == "clsid") {
      const auto g = ParseGuid(value);
      ok = ok && g.has_value();
      if (g) r.clsid = *g, have_clsid = true;
    } else if (key == "progid") {
      r.prog_id = value;
    } else if (key == "name") {
      r.type_name = value;
    } else if (key == "module") {
      r.module_path = value;
    } else if (key == "misc_status") {
      ok = ok && ParseUnsigned(value, &r.misc_status);
    } else if (key == "threading") {
      r.threading = value;
    } else if (key == "insertable") {
      r.insertable = value == "1";
    } else if (key == "toolbox_bitmap") {
      // A resource number: what does not fit the field would come back as another number.
      ok = ok && ParseUnsigned(value, &n) && n <= static_cast<uint32_t>(INT32_MAX);
      r.toolbox_bitmap = static_cast<int32_t>(n);
    } else if (key == "typelib") {
      r.typelib = ParseGuid(value);
      ok = ok && r.typelib.has_value();
    } else if (key == "typelib_version") {
      ok = ok && ParseVersion(value, &r.typelib_major, &r.typelib_minor);
    } else if (key == "pages") {
      while (ok && !value.empty()) {
        const size_t comma = value.find(',');
        const auto g = ParseGuid(value.substr(0, comma));
        ok = g.has_value();
        if (g) r.pages.push_back(*g);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
      }
    }
  });
  if (!ok || !have_clsid) return std::nullopt;
  return r;
}

std::string FormatTypeLibRecord(const TypeLibRecord& r) {
  return "libid=" + FormatGuid(r.libid) + "\nname=" + r.name + "\nhelp=" + r.help +
         "\nversion=" + Version(r.major, r.minor) + "\nmodule=" + r.module_path + "\n";
}

std::optional<TypeLibRecord> ParseTypeLibRecord(std::string_view text) {
  TypeLibRecord r;
  bool ok = true, have_libid = false;
  ForEachLine(text, [&](std::string_view key, std::string_view value) {
    if (key == "libid") {
      const auto g = ParseGuid(value);
      ok = ok && g.has_value();
      if (g) r.libid = *g, have_libid = true;
    } else if (key == "name") {
      r.name = value;
    } else if (key == "help") {
      r.help = value;
    } else if (key == "version") {
      ok = ok && ParseVersion(value, &r.major, &r.minor);
    } else if (key == "module") {
      r.module_path = value;
    }
  });
  if (!ok || !have_libid) return std::nullopt;
  return r;
}

ClassRegistry ClassRegistry::ForUser() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (data_home != nullptr && data_home[0] == '/') {
    base = data_home;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home != nullptr ? home : "/tmp") / ".local" / "share";
  }
  return ClassRegistry(base / "zubrix-registry");
}

fs::path ClassRegistry::ClassPath(const ZbxGuid& clsid) const {
  return root_ / "classes" / (FormatGuid(clsid) + ".reg");
}

fs::path ClassRegistry::TypeLibPath(const ZbxGuid& libid) const {
  return root_ / "typelibs" / (FormatGuid(libid) + ".reg");
}

bool ClassRegistry::WriteClass(const ClassRecord& record) const {
  return WriteFileAtomically(ClassPath(record.clsid), FormatClassRecord(record));
}

bool ClassRegistry::RemoveClass(const ZbxGuid& clsid) const {
  const bool removed = RemoveIfPresent(ClassPath(clsid));
  RemoveEmptyFolders();
  return removed;
}

// Unregistering the last module leaves no trace: a folder left empty goes, the registry's own
// one too. A folder that still holds anything stays (remove refuses it).
void ClassRegistry::RemoveEmptyFolders() const {
  for (const fs::path& dir : {root_ / "classes", root_ / "typelibs", root_}) {
    std::error_code ec;
    if (fs::is_directory(dir, ec) && fs::is_empty(dir, ec) && !ec) fs::remove(dir, ec);
  }
}

std::optional<ClassRecord> ClassRegistry::FindClass(const ZbxGuid& clsid) const {
  const auto text = ReadSmallFile(ClassPath(clsid));
  if (!text) return std::nullopt;
  auto record = ParseClassRecord(*text);
  if (!record || record->clsid != clsid) return std::nullopt;
  return record;
}

std::vector<ClassRecord> ClassRegistry::Classes() const {
  std::vector<ClassRecord> result;
  std::error_code ec;
  for (fs::directory_iterator it(root_ / "classes", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".reg") continue;
    const auto text = ReadSmallFile(it->path());
    if (!text) continue;
    if (auto record = ParseClassRecord(*text)) result.push_back(std::move(*record));
  }
  return result;
}

std::optional<ClassRecord> ClassRegistry::FindProgId(std::string_view prog_id) const {
  for (ClassRecord& record : Classes()) {
    // ProgIDs compare as member names do: ASCII letters without regard to case.
    if (NameEqualsIgnoringCase(record.prog_id, prog_id)) return std::move(record);
  }
  return std::nullopt;
}

bool ClassRegistry::WriteTypeLib(const TypeLibRecord& record) const {
  return WriteFileAtomically(TypeLibPath(record.libid), FormatTypeLibRecord(record));
}

bool ClassRegistry::RemoveTypeLib(const ZbxGuid& libid) const {
  const bool removed = RemoveIfPresent(TypeLibPath(libid));
  RemoveEmptyFolders();
  return removed;
}

std::optional<TypeLibRecord> ClassRegistry::FindTypeLib(const ZbxGuid& libid) const {
  const auto text = ReadSmallFile(TypeLibPath(libid));
  if (!text) return std::nullopt;
  auto record = ParseTypeLibRecord(*text);
  if (!record || record->libid != libid) return std::nullopt;
  return record;
}

}  // namespace zbx
