// zbx-settings: reads and writes the game's settings store from the command line, for teachers,
// tests and the grade set-up tool.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings/settings_trace.h"
#include "shell/settings/sqlite_settings_store.h"

namespace {

constexpr char kUsage[] =
    "usage: zbx-settings [--config DIR] [--app NAME] COMMAND\n"
    "  get SECTION KEY [DEFAULT]  print the value (exit 1 when absent and no default)\n"
    "  set SECTION KEY VALUE      store a value\n"
    "  list [SECTION]             the application's keys as [SECTION] and KEY=VALUE lines\n"
    "  dump                       every value of every application, one per line\n"
    "The store is $XDG_CONFIG_HOME/zubrix (default ~/.config/zubrix) unless --config is given;\n"
    "the application is ZBRX32 unless --app is given.\n";

struct Options {
  std::optional<std::filesystem::path> config;
  std::string application = "ZBRX32";
  std::vector<std::string> command;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--config" || arg == "--app") && i + 1 < argc) {
      if (arg == "--config") {
        options.config = argv[++i];
      } else {
        options.application = argv[++i];
      }
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      options.command.emplace_back(arg);
    }
  }
  if (options.command.empty()) return std::nullopt;
  return options;
}

int List(zbx::SqliteSettingsStore& store, const Options& o, std::string_view section) {
  std::string current;
  bool first = true;
  for (const auto& entry : store.List(o.application, section)) {
    if (first || entry.section != current) {
      std::printf("%s[%s]\n", first ? "" : "\n", entry.section.c_str());
      current = entry.section;
      first = false;
    }
    std::printf("%s=%s\n", entry.key.c_str(), entry.value.c_str());
  }
  return 0;
}

int Dump(zbx::SqliteSettingsStore& store) {
  for (const auto& entry : store.List()) {
    // The same quoting as the runner's transcript, so that any value stays on one line.
    std::string line = zbx::SettingTraceLine(entry.section, entry.key, entry.value);
    std::printf("%s %s\n", entry.application.c_str(), line.c_str() + sizeof("setting"));
  }
  return 0;
}

int Run(const Options& o) {
  zbx::SqliteSettingsStore store(o.config.value_or(zbx::SqliteSettingsStore::DefaultDirectory()));
  if (const auto& kept = store.damaged_store_kept()) {
    std::fprintf(stderr, "zbx-settings: the store was damaged (%s); it is kept as %s\n",
                 kept->reason.c_str(), kept->path.c_str());
  }
  const auto& c = o.command;
  const std::string& verb = c[0];
  if (verb == "get" && (c.size() == 3 || c.size() == 4)) {
    // A sentinel that no stored value can equal tells "absent" from any real value.
    const std::string absent("\0absent", 7);
    std::string value = store.Read(o.application, c[1], c[2], c.size() == 4 ? c[3] : absent);
    if (value == absent) return 1;
    std::printf("%s\n", value.c_str());
    return 0;
  }
  if (verb == "set" && c.size() == 4) {
    store.Write(o.application, c[1], c[2], c[3]);
    return 0;
  }
  if (verb == "list" && c.size() <= 2) return List(store, o, c.size() == 2 ? c[1] : "");
  if (verb == "dump" && c.size() == 1) return Dump(store);
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(*options);
  } catch (const zbx::SettingsError& e) {
    std::fprintf(stderr, "zbx-settings: %s\n%s\n", e.what(), e.detail().c_str());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zbx-settings: %s\n", e.what());
    return 2;
  }
}
