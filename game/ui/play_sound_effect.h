#pragma once

#include <string_view>

#include "shell/sound/sound_player.h"

namespace zbx {

// The resource type of the sound effects.
inline constexpr std::string_view kSoundResource = "ZBRX_SOUND";

// The click every button and key press plays.
inline constexpr int kClickSound = 16;

// Sound effect `id` (resource type "ZBRX_SOUND", 16..23): kAsync starts it and returns (a new
// sound stops the one playing); kWait holds the caller until it has ended; kWaitIfIdle does so
// only when nothing is playing. Its bytes stay in the player's sound buffer until the next one.
bool PlaySoundEffect(SoundPlayer& player, int id, SoundMode mode = SoundMode::kAsync);

}  // namespace zbx
