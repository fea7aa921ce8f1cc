#include "game/players/player_records.h"

#include <algorithm>
#include <span>

#include "game/players/grade_registry.h"
#include "game/players/player_record_file.h"

namespace zbx {

namespace {

bool IsScoreRow(int slot) { return slot >= 0 && slot < kPlayerScoreRows; }

int LevelCount(const GameState& state) {
  return std::clamp<int>(state.LevelNum, 0, kMaxLevelIndex) + 1;
}

}  // namespace

bool CreatePlayerRecordFile(GameState& state, Files& files, int slot, std::string_view name) {
  if (!IsScoreRow(slot)) return false;
  const auto path = PlayerRecordPath(state.AppDir, state.CurrentGrade, name);
  if (!path) return false;
  auto& row = state.PlayerScores[static_cast<size_t>(slot)];
  std::fill_n(row.begin(), LevelCount(state), int16_t{0});
  WritePlayerRecord(files, *path, std::span(row.data(), static_cast<size_t>(LevelCount(state))));
  return true;
}

bool RecordPlayerBest(GameState& state, Files& files, SettingsStore& store, int slot, int level,
                      int16_t score) {
  if (slot < 0 || slot >= kMaxPlayers || level < 0 || level >= LevelCount(state)) return false;
  const std::string& name = state.PlayerNames[static_cast<size_t>(slot)];
  const auto path = PlayerRecordPath(state.AppDir, state.CurrentGrade, name);
  if (!path) return false;
  SettingsTransaction transaction(store, SettingsTransactionKind::kWrite);
  if (GradeRegistry(store, state.GradeSection).PlayerName(slot) != name) return false;
  auto& row = state.PlayerScores[static_cast<size_t>(slot)];
  const std::vector<int16_t> stored = ReadPlayerRecord(files, *path, LevelCount(state));
  for (size_t l = 0; l < stored.size(); ++l) row[l] = std::max(row[l], stored[l]);
  row[static_cast<size_t>(level)] = std::max(row[static_cast<size_t>(level)], score);
  WritePlayerRecord(files, *path, std::span(row.data(), static_cast<size_t>(LevelCount(state))));
  transaction.Commit();
  return true;
}

void DeletePlayerRecordFile(const GameState& state, Files& files, std::string_view name) {
  const auto path = PlayerRecordPath(state.AppDir, state.CurrentGrade, name);
  if (path) files.Delete(*path);
}

void LoadPlayerRecordFiles(GameState& state, const Files& files) {
  const int players = std::clamp<int32_t>(state.RecPlayerNum, 0, kMaxPlayers);
  for (int i = 0; i < players; ++i) {
    const auto path = PlayerRecordPath(state.AppDir, state.CurrentGrade,
                                       state.PlayerNames[static_cast<size_t>(i)]);
    if (!path) continue;
    const int count =
        std::clamp<int32_t>(state.PlayerLevels[static_cast<size_t>(i)], 0, kMaxLevels);
    const std::vector<int16_t> scores = ReadPlayerRecord(files, *path, count);
    std::copy(scores.begin(), scores.end(), state.PlayerScores[static_cast<size_t>(i)].begin());
  }
}

}  // namespace zbx
