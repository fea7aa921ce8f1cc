/*
 * Passes a sound effect request to the player and returns its result.
 */
#include "shell/effects/play_sound_effect.h"

namespace zbx {

bool PlaySoundEffect(SoundPlayer& player, int id, SoundMode mode) {
  return player.PlayEffect(id, mode);
}

}  // namespace zbx
