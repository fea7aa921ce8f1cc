#include "game/core/game_context.h"

#include "game/ui/play_sound_effect.h"
#include "shell/help/help_key.h"

namespace zbx {

std::string GameContext::ReadSystem(std::string_view key, std::string_view default_value) {
  return settings_.Read(kSettingsApp, "SYSTEM", key, default_value);
}

void GameContext::WriteSystem(std::string_view key, std::string_view value) {
  settings_.Write(kSettingsApp, "SYSTEM", key, value);
}

bool GameContext::PlaySoundEffect(int id, SoundMode mode) {
  const bool played = zbx::PlaySoundEffect(sound_, id, mode);
  state_.SoundBuffer = sound_.sound_buffer();
  return played;
}

void GameContext::PressHelpKey() { zbx::PressHelpKey(platform_.ui()); }

}  // namespace zbx
