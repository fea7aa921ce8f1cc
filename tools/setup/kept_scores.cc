/*
 * Swaps a grade's scores between two applications of one settings store: StartList copies the
 * game's values to the kept application before it resets them, and RestoreStandard copies them
 * back, matching players by name. The Kept flag ties the two together: while it is "1", a further
 * StartList resets the players but leaves the copy alone, and once it is "0", RestoreStandard does
 * nothing. Record files go through the caller's FileChanges, while settings are written straight
 * to the store.
 */
#include "tools/setup/kept_scores.h"

#include <system_error>

#include "shell/files/file_error.h"
#include "shell/files/files.h"

namespace zbx {
namespace {

constexpr std::string_view kGameApp = "ZBRX32";
constexpr int kSlots = 10;
constexpr int kLevels = 20;
constexpr std::string_view kNoName = "NoName";

std::string Key(std::string_view word, int index) {
  return std::string(word) + std::to_string(index);
}

// A record file of zeros for `levels` levels, as the game writes a new player's.
std::string ZeroRecord(int levels) {
  std::string bytes;
  for (int l = 0; l < levels; ++l) bytes += " 0 \r\n";
  return bytes;
}

}  // namespace

bool IsRecordFileStem(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast keeps bytes of 0x80 and above, as in a UTF-8 name, from counting as negative, and so
  // as control characters, where char is signed.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string KeptScores::Section(int grade) const { return "K" + std::to_string(grade) + "QXV"; }

std::filesystem::path KeptScores::RecordPath(int grade, const std::string& name) const {
  const std::string n = std::to_string(grade);
  return app_dir_ / ("K" + n + "QXV") / (name + ".DK" + n);
}

bool KeptScores::Kept(int grade) {
  return store_.Read(kKeptApplication, Section(grade), "Kept", "0") == "1";
}

void KeptScores::StartList(int grade, int level_num, FileChanges& files) {
  const std::string section = Section(grade);
  // Read once, before the flag is set below, so the whole call either copies or doesn't. When a
  // list replaces a list, the copy still holds the standard scores, not those played on the first
  // list.
  const bool keep = !Kept(grade);
  auto game = [&](const std::string& key, std::string_view fallback) {
    return store_.Read(kGameApp, section, key, fallback);
  };
  auto kept = [&](const std::string& key, const std::string& value) {
    if (keep) store_.Write(kKeptApplication, section, key, value);
  };
  const Files reader(app_dir_);
  kept("LevelNum", game("LevelNum", "0"));
  for (int l = 0; l < kLevels; ++l) {
    kept(Key("HiScore", l), game(Key("HiScore", l), "0"));
    kept(Key("Champ", l), game(Key("Champ", l), ""));
  }
  for (int i = 0; i < kSlots; ++i) {
    const std::string name = game(Key("Player", i), kNoName);
    const bool player = name != kNoName && IsRecordFileStem(name);
    // A slot with no usable name is stored as NoName, so the restore can't match it.
    kept(Key("Player", i), player ? name : std::string(kNoName));
    if (!player) continue;
    kept(Key("Level", i), game(Key("Level", i), "0"));
    const std::filesystem::path record = RecordPath(grade, name);
    std::error_code ec;
    // ZeroRecord(0) is an empty string, which RestoreStandard takes as no record to bring back.
    // The copy has to be made before files.Write below replaces the file.
    kept(Key("Record", i),
         std::filesystem::exists(record, ec) ? reader.ReadAll(record) : ZeroRecord(0));
    // The list's fresh start.
    store_.Write(kGameApp, section, Key("Level", i), "0");
    files.Write(record, ZeroRecord(level_num + 1));
  }
  for (int l = 0; l <= level_num && l < kLevels; ++l) {
    store_.Write(kGameApp, section, Key("HiScore", l), "0");
    store_.Write(kGameApp, section, Key("Champ", l), "");
  }
  if (keep) store_.Write(kKeptApplication, section, "Kept", "1");
  store_.Write(kKeptApplication, section, "ListLevelNum", std::to_string(level_num));
}

void KeptScores::RestoreStandard(int grade, int level_num, FileChanges& files) {
  if (!Kept(grade)) return;
  const std::string section = Section(grade);
  auto kept = [&](const std::string& key, std::string_view fallback) {
    return store_.Read(kKeptApplication, section, key, fallback);
  };
  for (int l = 0; l < kLevels; ++l) {
    store_.Write(kGameApp, section, Key("HiScore", l), kept(Key("HiScore", l), "0"));
    store_.Write(kGameApp, section, Key("Champ", l), kept(Key("Champ", l), ""));
  }
  for (int i = 0; i < kSlots; ++i) {
    const std::string name = store_.Read(kGameApp, section, Key("Player", i), kNoName);
    if (name == kNoName || !IsRecordFileStem(name)) continue;
    // The same player, found by name (slots are never renumbered, but a name may come back).
    int was = -1;
    // Slot i is tried first, then those after it, wrapping at ten: for i = 3 the order is 3 to 9,
    // then 0 to 2. A player still in the same slot is thus matched there even if the name is
    // stored twice.
    for (int j = 0; j < kSlots && was < 0; ++j)
      if (kept(Key("Player", (i + j) % kSlots), kNoName) == name) was = (i + j) % kSlots;
    const std::string record = was < 0 ? "" : kept(Key("Record", was), "");
    store_.Write(kGameApp, section, Key("Level", i), was < 0 ? "0" : kept(Key("Level", was), "0"));
    files.Write(RecordPath(grade, name), record.empty() ? ZeroRecord(level_num + 1) : record);
  }
  // From here on a repeated restore does nothing, and the next StartList makes a new copy.
  store_.Write(kKeptApplication, section, "Kept", "0");
}

}  // namespace zbx
