// Any bytes as the settings database: the store opens it or keeps it aside whole and starts a
// new one, and is usable either way; nothing but SettingsError ever comes out of it. The folder
// lives in memory (/dev/shm when there is one) so that the syncs of each input cost little.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/settings/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("zbx-settings-fuzz-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = Folder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path db = folder / "settings.db";
  std::ofstream(db, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    zbx::SqliteSettingsStore store(folder);
    if (const auto& kept = store.damaged_store_kept()) {
      std::ifstream in(kept->path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (bytes != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    }
    store.Read("ZBRX32", "K1QXV", "LevelNum", "0");
    store.Write("ZBRX32", "K1QXV", "Speed", "1500");
    if (store.Read("ZBRX32", "K1QXV", "Speed", "") != "1500") std::abort();
    store.List();
  } catch (const zbx::SettingsError&) {
  }
  return 0;
}
