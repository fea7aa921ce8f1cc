#include "game/players/player_records.h"

#include <algorithm>
#include <span>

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

bool RewritePlayerRecordFile(const GameState& state, Files& files, int slot) {
  if (slot < 0 || slot >= kMaxPlayers) return false;
  const auto path = PlayerRecordPath(state.AppDir, state.CurrentGrade,
                                     state.PlayerNames[static_cast<size_t>(slot)]);
  if (!path) return false;
  const auto& row = state.PlayerScores[static_cast<size_t>(slot)];
  WritePlayerRecord(files, *path, std::span(row.data(), static_cast<size_t>(LevelCount(state))));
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
