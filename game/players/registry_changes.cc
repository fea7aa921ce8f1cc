#include "game/players/registry_changes.h"

#include <algorithm>

#include "game/players/grade_registry.h"

namespace zbx {
namespace {

using Kind = SettingsTransactionKind;

PlayerTable ReadPlayerTable(GradeRegistry& registry) {
  PlayerTable players;
  players.count = registry.RecPlayerNum();
  for (int i = 0; i < kMaxPlayers; ++i) {
    players.names[static_cast<size_t>(i)] = registry.PlayerName(i);
    players.levels[static_cast<size_t>(i)] = registry.PlayerLevel(i);
  }
  return players;
}

int FindName(const PlayerTable& players, std::string_view name) {
  for (int i = 0; i < players.count; ++i)
    if (players.names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

}  // namespace

void ApplyPlayerTable(const PlayerTable& players, GameState& state) {
  state.RecPlayerNum = players.count;
  state.PlayerNames = players.names;
  state.PlayerLevels = players.levels;
}

RegistrationResult RegisterPlayer(SettingsStore& store, const std::string& section,
                                  std::string_view name) {
  SettingsTransaction transaction(store, Kind::kWrite);
  GradeRegistry registry(store, section);
  RegistrationResult result;
  result.players = ReadPlayerTable(registry);
  PlayerTable& players = result.players;
  if (const int slot = FindName(players, name); slot >= 0) {
    result.outcome = Registration::kAlreadyRegistered;
    result.slot = slot;
    return result;
  }
  if (players.count >= kMaxPlayers) {
    result.outcome = Registration::kFull;
    return result;
  }
  result.slot = players.count;
  players.names[static_cast<size_t>(result.slot)] = std::string(name);
  players.count += 1;
  registry.SetRecPlayerNum(players.count);
  for (int i = 0; i < players.count; ++i) {
    // Every name is written again, each as it is stored (an unusable one too, untouched).
    const std::string stored =
        i == result.slot ? std::string(name) : registry.StoredPlayerName(i).value_or(std::string());
    registry.SetPlayerName(i, stored);
  }
  transaction.Commit();
  result.outcome = Registration::kRegistered;
  return result;
}

ReplacementResult ReplacePlayer(SettingsStore& store, const std::string& section, int slot,
                                std::string_view old_name, std::string_view new_name,
                                const std::function<void()>& also) {
  SettingsTransaction transaction(store, Kind::kWrite);
  GradeRegistry registry(store, section);
  ReplacementResult result;
  result.players = ReadPlayerTable(registry);
  PlayerTable& players = result.players;
  if (slot < 0 || slot >= kMaxPlayers || players.names[static_cast<size_t>(slot)] != old_name) {
    result.outcome = Replacement::kSlotChanged;
    return result;
  }
  if (FindName(players, new_name) >= 0) {
    result.outcome = Replacement::kAlreadyRegistered;
    return result;
  }
  registry.SetPlayerLevel(slot, 0);
  registry.SetPlayerName(slot, new_name);
  if (also) also();
  transaction.Commit();
  players.names[static_cast<size_t>(slot)] = std::string(new_name);
  players.levels[static_cast<size_t>(slot)] = 0;
  result.outcome = Replacement::kReplaced;
  return result;
}

HiScoreResult OfferHiScore(SettingsStore& store, const std::string& section, int level,
                           int32_t score, std::string_view champ) {
  SettingsTransaction transaction(store, Kind::kWrite);
  GradeRegistry registry(store, section);
  HiScoreResult result{HiScoreOutcome::kBelow, registry.HiScore(level), registry.Champ(level)};
  if (score == result.hi_score) result.outcome = HiScoreOutcome::kTied;
  if (score <= result.hi_score) return result;
  registry.SetHiScore(level, score, champ);
  transaction.Commit();
  return {HiScoreOutcome::kNewChampion, score, std::string(champ)};
}

int32_t RaisePlayerLevel(SettingsStore& store, const std::string& section, int slot,
                         std::string_view name, int32_t levels) {
  SettingsTransaction transaction(store, Kind::kWrite);
  GradeRegistry registry(store, section);
  if (registry.PlayerName(slot) != name) return levels;
  const int32_t stored = registry.PlayerLevel(slot);
  if (levels <= stored) return stored;
  registry.SetPlayerLevel(slot, levels);
  transaction.Commit();
  return levels;
}

void StoreSpeeds(SettingsStore& store, const std::string& section, int32_t speed,
                 int32_t hi_speed) {
  SettingsTransaction transaction(store, Kind::kWrite);
  GradeRegistry(store, section).SetSpeeds(speed, hi_speed);
  transaction.Commit();
}

}  // namespace zbx
