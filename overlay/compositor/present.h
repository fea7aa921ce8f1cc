#pragma once

#include <cstdint>

#include "overlay/compositor/target_surface.h"
#include "overlay/compositor/virtual_buffer.h"

namespace zbx {

// Fills the view rectangle of the target (as far as the target reaches) with one colour.
void FillView(TargetSurface& target, const ViewRect& view, uint32_t color);

// The loops that show an 8-bit store through its colour table. kFastest is the best one this
// processor runs; the others can be forced (benchmarks, the differential test):
//   kVbmi      AVX-512 VBMI byte permutes, 64 pixels a step (processors that have them);
//   kPortable  two pixels per look-up in the store's pair table (any processor);
//   kPlain     one look-up per pixel: the yardstick the others are checked against.
enum class PresentPath { kFastest, kVbmi, kPortable, kPlain };

// Whether this processor runs the path.
bool CanPresentWith(PresentPath path);
// The path kFastest stands for here (never kFastest itself).
PresentPath FastestPresentPath();
// "vbmi", "portable", "plain" ("fastest" for kFastest).
const char* PresentPathName(PresentPath path);

// Gives an 8-bit store the pair table the portable path reads. CreatePixelStore does this
// where the portable path is the fastest; elsewhere it is needed only to force that path.
void PrepareColorPairs(PixelStore& store);

// Copies the view rectangle of the store 1:1 to the same rectangle of the target, an 8-bit
// store through its colour table; parts of the view beyond the store get back_color. A forced
// path this processor lacks, or the portable one on a store without pairs, falls back to the
// next in the list above.
void CopyStoreToTarget(const PixelStore& store, TargetSurface& target, const ViewRect& view,
                       uint32_t back_color, PresentPath path = PresentPath::kFastest);

}  // namespace zbx
