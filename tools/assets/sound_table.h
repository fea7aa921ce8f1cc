#pragma once

#include <cstdint>

namespace zbx::assets {

// The game's sound resources: their rates and data sizes are fixed by the game's timing.
struct SoundSpec {
  int id;
  uint32_t sample_rate;
  uint32_t data_bytes;
};

inline constexpr SoundSpec kSoundTable[] = {
    {16, 22050, 4174}, {17, 11025, 8706},  {18, 11025, 2627}, {19, 11025, 1307},
    {20, 11025, 972},  {21, 11025, 16384}, {22, 8000, 42028}, {23, 11025, 5120},
};

inline constexpr uint32_t kBuzzerRate = 11025;
inline constexpr uint32_t kBuzzerBytes = 4961;

}  // namespace zbx::assets
