#include "game/stage/game_state_records.h"

#include <ctime>
#include <stdexcept>

#include "game/core/game_context.h"
#include "game/players/grade_registry.h"
#include "game/players/player_records.h"

namespace zbx {
namespace {

// Shots kept while the log cannot be written (another program holds the store); beyond this
// the oldest go, so a store that stays busy cannot fill the memory.
constexpr size_t kMaxKeptShots = 10000;

int Checked(int index, int size, const char* what) {
  if (index < 0 || index >= size) throw std::out_of_range(std::string("no ") + what);
  return index;
}

}  // namespace

int GameStateRecords::Grade() const { return game_.state().CurrentGrade; }
int GameStateRecords::LevelNum() const { return game_.state().LevelNum; }
int GameStateRecords::CurrentLevel() const { return game_.state().CurrentLevel; }
void GameStateRecords::SetCurrentLevel(int level) {
  game_.state().CurrentLevel = static_cast<int16_t>(level);
}
int32_t GameStateRecords::KanjiInterval() const { return game_.state().KanjiInterval; }
int32_t GameStateRecords::LastKanjiInterval() const { return game_.state().LastKanjiInterval; }

std::string GameStateRecords::PlayerName() const {
  const GameState& s = game_.state();
  return s.PlayerNames[Checked(s.CurrentPlayer, kMaxPlayers, "player")];
}

int GameStateRecords::PlayerBest(int level) const {
  const GameState& s = game_.state();
  return s.PlayerScores[Checked(s.CurrentPlayer, kMaxPlayers, "player")]
                       [Checked(level, kMaxLevels, "level")];
}

void GameStateRecords::SetPlayerBest(int level, int score) {
  GameState& s = game_.state();
  s.PlayerScores[Checked(s.CurrentPlayer, kMaxPlayers, "player")]
                [Checked(level, kMaxLevels, "level")] = static_cast<int16_t>(score);
  RewritePlayerRecordFile(s, game_.files(), s.CurrentPlayer);
}

int32_t GameStateRecords::PlayerLevel() const {
  const GameState& s = game_.state();
  return s.PlayerLevels[Checked(s.CurrentPlayer, kMaxPlayers, "player")];
}

void GameStateRecords::SetPlayerLevel(int32_t levels) {
  GameState& s = game_.state();
  GradeRegistry(game_.settings(), game_.state().GradeSection)
      .SetPlayerLevel(s.CurrentPlayer, levels);
  s.PlayerLevels[Checked(s.CurrentPlayer, kMaxPlayers, "player")] = levels;
}

int32_t GameStateRecords::HiScore(int level) const {
  return game_.state().HiScores[Checked(level, kMaxLevels, "level")];
}

std::string GameStateRecords::ChampName(int level) const {
  return game_.state().ChampNames[Checked(level, kMaxLevels, "level")];
}

void GameStateRecords::SetHiScore(int level, int32_t score, const std::string& champ) {
  GameState& s = game_.state();
  s.HiScores[Checked(level, kMaxLevels, "level")] = score;
  s.ChampNames[level] = champ;
  GradeRegistry(game_.settings(), game_.state().GradeSection).SetHiScore(level, score, champ);
}

void GameStateRecords::RecordShot(int level, const std::string& asked, const std::string& shot,
                                  int attempt, bool hit) {
  kept_shots_.push_back({Grade(), PlayerName(), level, asked, shot, attempt, hit,
                         static_cast<int64_t>(std::time(nullptr))});
}

void GameStateRecords::FlushShots() {
  AnswerLog* log = game_.answer_log();
  if (log == nullptr) kept_shots_.clear();
  if (kept_shots_.empty()) return;
  try {
    log->Append(kept_shots_);
    kept_shots_.clear();
  } catch (const SettingsError&) {
    // The log is the teacher's, never a reason to stop a pupil's game: the shots wait for the
    // next game's end.
    if (kept_shots_.size() > kMaxKeptShots)
      kept_shots_.erase(kept_shots_.begin(), kept_shots_.end() - kMaxKeptShots);
  }
}

}  // namespace zbx
