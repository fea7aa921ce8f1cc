// The keys of a grade's section with any stored text (the input's lines, one value per key in
// a fixed order): every number read must lie where the game can use it, every name read must
// be usable as a file name, and the registry's changes must keep the table whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/players/grade_registry.h"
#include "game/players/player_name.h"
#include "game/players/registry_changes.h"
#include "shell/settings/memory_settings_store.h"

namespace {

using zbx::GradeRegistry;

std::vector<std::string> Keys() {
  std::vector<std::string> keys = {"LevelNum", "Speed", "HiSpeed", "RecPlayerNum"};
  for (int i = 0; i < zbx::kMaxPlayers; ++i) {
    keys.push_back(zbx::IndexedKey("Player", i));
    keys.push_back(zbx::IndexedKey("Level", i));
  }
  for (int l = 0; l < zbx::kMaxLevels; ++l) {
    keys.push_back(zbx::IndexedKey("HiScore", l));
    keys.push_back(zbx::IndexedKey("Champ", l));
  }
  return keys;
}

bool Within(int32_t value, const zbx::StoredNumberRule& rule) {
  return value >= rule.min && value <= rule.max;
}

void CheckTable(GradeRegistry& registry) {
  if (!Within(registry.LevelNum(), zbx::kLevelNumRule) ||
      !Within(registry.Speed(), zbx::kSpeedRule) ||
      !Within(registry.HiSpeed(), zbx::kHiSpeedRule) ||
      !Within(registry.RecPlayerNum(), zbx::kRecPlayerNumRule)) {
    __builtin_trap();
  }
  for (int i = 0; i < zbx::kMaxPlayers; ++i) {
    const std::string name = registry.PlayerName(i);
    if (!name.empty() && !zbx::IsSafePlayerName(name)) __builtin_trap();
    if (!name.empty() && i >= registry.RecPlayerNum()) __builtin_trap();  // a hidden player
    if (!Within(registry.PlayerLevel(i), zbx::kPlayerLevelRule)) __builtin_trap();
  }
  for (int l = 0; l < zbx::kMaxLevels; ++l) {
    if (!Within(registry.HiScore(l), zbx::kHiScoreRule)) __builtin_trap();
    const std::string champ = registry.Champ(l);
    if (!champ.empty() && !zbx::IsSafePlayerName(champ)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> keys = Keys();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zbx::MemorySettingsStore store;
  for (const std::string& key : keys) {
    if (text.empty()) break;
    const size_t end = text.find('\n');
    const std::string_view value = text.substr(0, end);
    // A line of one "~" leaves the key absent.
    if (value != "~") store.Write(zbx::kSettingsApp, "K3QXV", key, value);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  GradeRegistry registry(store, "K3QXV");
  CheckTable(registry);

  const int32_t before = registry.RecPlayerNum();
  const zbx::RegistrationResult added = zbx::RegisterPlayer(store, "K3QXV", "ふぁず");
  if (added.outcome == zbx::Registration::kRegistered &&
      (registry.RecPlayerNum() != before + 1 || registry.PlayerName(added.slot) != "ふぁず")) {
    __builtin_trap();
  }
  const zbx::HiScoreResult best = zbx::OfferHiScore(store, "K3QXV", 3, 500, "ふぁず");
  if (registry.HiScore(3) < 500 || registry.HiScore(3) != best.hi_score) __builtin_trap();
  if (added.slot >= 0) zbx::RaisePlayerLevel(store, "K3QXV", added.slot, "ふぁず", 4);
  CheckTable(registry);
  return 0;
}
