#pragma once

#include <cstdint>
#include <vector>

#include "overlay/compositor/rgb_quad.h"
#include "overlay/compositor/target_surface.h"
#include "overlay/compositor/virtual_buffer.h"

// The row loops behind CopyStoreToTarget, one per present path.
namespace zbx::present_rows {

// Two pixels per look-up in the pair table (see BuildColorPairs); lut for an odd last pixel.
void ExpandPairs(uint32_t* d, const uint8_t* s, int32_t w, const uint64_t* pairs,
                 const uint32_t* lut);

// Both colours of every pair of neighbouring indices: entry left + 256 * right holds
// left's colour in its low and right's in its high 32 bits, which is two target pixels as
// they lie in memory. 64 Ki entries, 512 KiB.
std::vector<uint64_t> BuildColorPairs(const ColorTable& colors);

#if defined(__x86_64__)
bool HasVbmi();
// Rows y0..y1-1, columns x0..x1-1 of the store to the same place in the target, 64 pixels per
// step with AVX-512 VBMI byte permutes.
void ExpandRowsVbmi(const PixelStore& store, TargetSurface& target, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, const uint32_t* lut);
#endif

}  // namespace zbx::present_rows
