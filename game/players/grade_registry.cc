#include "game/players/grade_registry.h"

#include <algorithm>

#include "game/core/game_state.h"
#include "game/players/player_name.h"
#include "game/players/stored_number.h"

namespace zbx {

std::string GradeSectionName(int grade) { return "K" + std::to_string(grade) + "QXV"; }

std::string IndexedKey(std::string_view word, int index) {
  return std::string(word) + std::to_string(index);
}

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot < kMaxPlayers; }
bool IsLevel(int level) { return level >= 0 && level < kMaxLevels; }

}  // namespace

std::string GradeRegistry::ReadText(std::string_view key, std::string_view default_value) {
  return store_.Read(kSettingsApp, section_, key, default_value);
}

int32_t GradeRegistry::ReadNumber(std::string_view key, int32_t default_value) {
  const std::string text = ReadText(key, std::to_string(default_value));
  return ParseStoredNumber(text).value_or(default_value);
}

void GradeRegistry::Write(std::string_view key, std::string_view value) {
  store_.Write(kSettingsApp, section_, key, value);
}

int16_t GradeRegistry::LevelNum() {
  return static_cast<int16_t>(std::clamp(ReadNumber("LevelNum", 0), 0, kMaxLevelIndex));
}

int32_t GradeRegistry::Speed() { return ReadNumber("Speed", 2000); }

int32_t GradeRegistry::HiSpeed(int32_t default_value) {
  return ReadNumber("HiSpeed", default_value);
}

int32_t GradeRegistry::RecPlayerNum() {
  return std::clamp(ReadNumber("RecPlayerNum", 0), 0, kMaxPlayers);
}

std::string GradeRegistry::PlayerName(int slot) {
  if (!IsSlot(slot)) return "";
  std::string name = ReadText(IndexedKey("Player", slot), kNoName);
  if (name == kNoName || !IsSafePlayerName(name)) return "";
  return name;
}

int32_t GradeRegistry::PlayerLevel(int slot) {
  if (!IsSlot(slot)) return 0;
  return std::clamp(ReadNumber(IndexedKey("Level", slot), 0), 0, kMaxLevels);
}

int32_t GradeRegistry::HiScore(int level) {
  return IsLevel(level) ? ReadNumber(IndexedKey("HiScore", level), 0) : 0;
}

std::string GradeRegistry::Champ(int level) {
  return IsLevel(level) ? ReadText(IndexedKey("Champ", level), "") : "";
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
