#pragma once

#include "game/stage/stage_records.h"

namespace zbx {

class GameContext;

// The play screen's records on the shared GameState: the current grade, player and level;
// changes are stored in the grade's settings section and the player's record file.
class GameStateRecords final : public StageRecords {
 public:
  explicit GameStateRecords(GameContext& game) : game_(game) {}

  int Grade() const override;
  int LevelNum() const override;
  int CurrentLevel() const override;
  void SetCurrentLevel(int level) override;
  int32_t KanjiInterval() const override;
  int32_t LastKanjiInterval() const override;
  std::string PlayerName() const override;
  int PlayerBest(int level) const override;
  void SetPlayerBest(int level, int score) override;
  int32_t PlayerLevel() const override;
  void SetPlayerLevel(int32_t levels) override;
  int32_t HiScore(int level) const override;
  std::string ChampName(int level) const override;
  HiScoreResult OfferHiScore(int level, int32_t score, const std::string& champ) override;
  void RecordShot(int level, const std::string& asked, const std::string& shot, int attempt,
                  bool hit) override;
  void FlushShots() override;

 private:
  GameContext& game_;
};

}  // namespace zbx
