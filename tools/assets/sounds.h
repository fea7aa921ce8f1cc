#pragma once

#include "tools/assets/wav_file.h"

namespace zbx::assets {

// The effect with a resource id of 16..23, with the rate and length of its table entry.
Pcm8Sound MakeEffect(int id);

// The new-player screen's buzzer (Uge.wav).
Pcm8Sound MakeBuzzer();

}  // namespace zbx::assets
