#pragma once

#include <cstdint>
#include <string>

namespace zbx {

// What the play screen reads and writes of the shared game state and the records of the
// grade. The setters that change a record also store it (record file, settings keys).
class StageRecords {
 public:
  virtual ~StageRecords() = default;

  virtual int Grade() const = 0;
  virtual int LevelNum() const = 0;
  virtual int CurrentLevel() const = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual int32_t KanjiInterval() const = 0;
  virtual int32_t LastKanjiInterval() const = 0;

  virtual std::string PlayerName() const = 0;
  // The player's best score of a level; setting it rewrites the player's record file.
  virtual int PlayerBest(int level) const = 0;
  virtual void SetPlayerBest(int level, int score) = 0;
  // Levels the player has cleared; setting it stores "Level" + player (never lowering it).
  virtual int32_t PlayerLevel() const = 0;
  virtual void SetPlayerLevel(int32_t levels) = 0;

  // The level's high score and champion.
  virtual int32_t HiScore(int level) const = 0;
  virtual std::string ChampName(int level) const = 0;
  // Offers a score for the level's high score, compared with the best stored (which another
  // game may have raised meanwhile); a better one is stored with `champ` as "HiScore" + level
  // and "Champ" + level. HiScore and ChampName give the stored pair afterwards.
  enum class HiScoreResult { kNewChampion, kTied, kBelow };
  virtual HiScoreResult OfferHiScore(int level, int32_t score, const std::string& champ) = 0;

  // A shot at the asked kanji of `level` for the teacher's answer log: `shot` is the kanji the
  // ship stood under ("" for a wreck or an empty column), `attempt` counts the shots at this
  // asked kanji in the game. Kept until FlushShots, so play never waits for the store.
  virtual void RecordShot(int level, const std::string& asked, const std::string& shot, int attempt,
                          bool hit) = 0;
  // Stores the shots kept so far (at the end of a game).
  virtual void FlushShots() = 0;
};

}  // namespace zbx
