#include "game/core/shot_log.h"

#include <algorithm>
#include <utility>

#include "shell/settings/settings_error.h"

namespace zbx {

ShotLog::~ShotLog() {
  try {
    Write();
  } catch (...) {
    // The program is ending anyway.
  }
}

void ShotLog::Keep(AnswerRecord shot) {
  kept_.push_back(std::move(shot));
  if (kept_.size() > kMaxKept) kept_.erase(kept_.begin(), kept_.end() - kMaxKept);
}

bool ShotLog::Write() {
  if (kept_.empty()) return true;
  try {
    log_.Append(kept_);
  } catch (const SettingsError&) {
    return false;
  }
  kept_.clear();
  return true;
}

void ShotLog::DeletePlayer(int grade, std::string_view player) {
  log_.DeletePlayer(grade, player);
  std::erase_if(kept_,
                [&](const AnswerRecord& r) { return r.grade == grade && r.player == player; });
}

}  // namespace zbx
