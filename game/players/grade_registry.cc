#include "game/players/grade_registry.h"

#include <algorithm>

#include "game/core/game_state.h"
#include "game/players/player_name.h"

namespace zbx {

std::string GradeSectionName(int grade) { return "K" + std::to_string(grade) + "QXV"; }

std::string IndexedKey(std::string_view word, int index) {
  return std::string(word) + std::to_string(index);
}

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kMaxPlayers; }
bool IsLevel(int level) { return level >= 0 && level < kMaxLevels; }

// Absent, "" and "NoName" leave a slot free; anything else takes it.
bool TakesSlot(const std::optional<std::string>& stored) {
  return stored && !stored->empty() && *stored != kNoName;
}

}  // namespace

std::string GradeRegistry::ReadText(std::string_view key, std::string_view default_value) {
  return store_.Read(kSettingsApp, section_, key, default_value);
}

int32_t GradeRegistry::ReadNumber(std::string_view key, const StoredNumberRule& rule) {
  return HoldStoredNumber(ReadText(key, std::to_string(rule.default_value)), rule);
}

void GradeRegistry::Write(std::string_view key, std::string_view value) {
  store_.Write(kSettingsApp, section_, key, value);
}

int16_t GradeRegistry::LevelNum() {
  return static_cast<int16_t>(ReadNumber("LevelNum", kLevelNumRule));
}

int32_t GradeRegistry::Speed() { return ReadNumber("Speed", kSpeedRule); }

int32_t GradeRegistry::HiSpeed(int32_t default_value) {
  StoredNumberRule rule = kHiSpeedRule;
  rule.default_value = default_value;
  return ReadNumber("HiSpeed", rule);
}

int32_t GradeRegistry::RecPlayerNum() {
  int32_t taken = 0;
  for (int i = 0; i < kMaxPlayers; ++i)
    if (TakesSlot(StoredPlayerName(i))) taken = i + 1;
  return std::max(ReadNumber("RecPlayerNum", kRecPlayerNumRule), taken);
}

std::optional<std::string> GradeRegistry::StoredPlayerName(int slot) {
  if (!IsSlot(slot)) return std::nullopt;
  // No stored text equals this (a NUL inside), so it tells an absent key apart.
  const std::string absent("\0absent", 7);
  std::string name = ReadText(IndexedKey("Player", slot), absent);
  if (name == absent) return std::nullopt;
  return name;
}

std::string GradeRegistry::PlayerName(int slot) {
  const std::optional<std::string> name = StoredPlayerName(slot);
  if (!name || *name == kNoName || !IsSafePlayerName(*name)) return "";
  return *name;
}

int32_t GradeRegistry::PlayerLevel(int slot) {
  if (!IsSlot(slot)) return kPlayerLevelRule.default_value;
  return ReadNumber(IndexedKey("Level", slot), kPlayerLevelRule);
}

int32_t GradeRegistry::HiScore(int level) {
  if (!IsLevel(level)) return kHiScoreRule.default_value;
  return ReadNumber(IndexedKey("HiScore", level), kHiScoreRule);
}

std::string GradeRegistry::Champ(int level) {
  if (!IsLevel(level)) return "";
  std::string name = ReadText(IndexedKey("Champ", level), "");
  return IsSafePlayerName(name) ? name : "";
}

void GradeRegistry::SetSpeeds(int32_t speed, int32_t hi_speed) {
  Write("Speed", std::to_string(speed));
  Write("HiSpeed", std::to_string(hi_speed));
}

void GradeRegistry::SetRecPlayerNum(int32_t count) { Write("RecPlayerNum", std::to_string(count)); }

void GradeRegistry::SetPlayerName(int slot, std::string_view name) {
  if (IsSlot(slot)) Write(IndexedKey("Player", slot), name);
}

void GradeRegistry::SetPlayerLevel(int slot, int32_t levels) {
  if (IsSlot(slot)) Write(IndexedKey("Level", slot), std::to_string(levels));
}

void GradeRegistry::SetHiScore(int level, int32_t score, std::string_view champ) {
  if (!IsLevel(level)) return;
  Write(IndexedKey("HiScore", level), std::to_string(score));
  Write(IndexedKey("Champ", level), champ);
}

}  // namespace zbx
