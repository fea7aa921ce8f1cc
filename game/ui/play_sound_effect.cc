#include "game/ui/play_sound_effect.h"

#include "shell/resources/resources.h"

namespace zbx {

bool PlaySoundEffect(SoundPlayer& player, int id, SoundMode mode) {
  const auto wav = FindResource(kSoundResource, id);
  return player.PlayEffect(id, wav.value_or(std::span<const uint8_t>()), mode);
}

}  // namespace zbx
