#include "game/stage/game_state_records.h"

#include <ctime>
#include <stdexcept>

#include "game/core/game_context.h"
#include "game/players/grade_registry.h"
#include "game/players/player_records.h"
#include "game/players/registry_changes.h"

namespace zbx {
namespace {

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
  const int player = Checked(s.CurrentPlayer, kMaxPlayers, "player");
  Checked(level, kMaxLevels, "level");
  s.PlayerScores[player][level] = static_cast<int16_t>(score);
  RecordPlayerBest(s, game_.files(), game_.settings(), player, level, static_cast<int16_t>(score));
}

int32_t GameStateRecords::PlayerLevel() const {
  const GameState& s = game_.state();
  return s.PlayerLevels[Checked(s.CurrentPlayer, kMaxPlayers, "player")];
}

void GameStateRecords::SetPlayerLevel(int32_t levels) {
  GameState& s = game_.state();
  const int player = Checked(s.CurrentPlayer, kMaxPlayers, "player");
  s.PlayerLevels[player] =
      RaisePlayerLevel(game_.settings(), s.GradeSection, player, s.PlayerNames[player], levels);
}

int32_t GameStateRecords::HiScore(int level) const {
  return game_.state().HiScores[Checked(level, kMaxLevels, "level")];
}

std::string GameStateRecords::ChampName(int level) const {
  return game_.state().ChampNames[Checked(level, kMaxLevels, "level")];
}

StageRecords::HiScoreResult GameStateRecords::OfferHiScore(int level, int32_t score,
                                                           const std::string& champ) {
  GameState& s = game_.state();
  Checked(level, kMaxLevels, "level");
  // Best scores only grow: below the one already known, the store has nothing to say.
  if (score < s.HiScores[level]) return HiScoreResult::kBelow;
  const zbx::HiScoreResult stored =
      zbx::OfferHiScore(game_.settings(), s.GradeSection, level, score, champ);
  s.HiScores[level] = stored.hi_score;
  s.ChampNames[level] = stored.champ;
  switch (stored.outcome) {
    case HiScoreOutcome::kNewChampion:
      return HiScoreResult::kNewChampion;
    case HiScoreOutcome::kTied:
      return HiScoreResult::kTied;
    case HiScoreOutcome::kBelow:
      break;
  }
  return HiScoreResult::kBelow;
}

void GameStateRecords::RecordShot(int level, const std::string& asked, const std::string& shot,
                                  int attempt, bool hit) {
  if (ShotLog* log = game_.answer_log())
    log->Keep({Grade(), PlayerName(), level, asked, shot, attempt, hit,
               static_cast<int64_t>(std::time(nullptr))});
}

void GameStateRecords::FlushShots() {
  if (ShotLog* log = game_.answer_log()) log->Write();
}

}  // namespace zbx
