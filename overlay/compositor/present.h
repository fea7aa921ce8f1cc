#pragma once

#include <cstdint>

#include "overlay/compositor/target_surface.h"
#include "overlay/compositor/virtual_buffer.h"

namespace zbx {

// Fills the view rectangle of the target (as far as the target reaches) with one colour.
void FillView(TargetSurface& target, const ViewRect& view, uint32_t color);

// Which colour-table expansion presents an 8-bit store: the fastest the processor offers, or the
// plain table loop (kept reachable so both can be checked on any machine).
enum class PresentPath { kFastest, kPlain };

// Copies the view rectangle of the store 1:1 to the same rectangle of the target, an 8-bit
// store through its colour table; parts of the view beyond the store get back_color.
void CopyStoreToTarget(const PixelStore& store, TargetSurface& target, const ViewRect& view,
                       uint32_t back_color, PresentPath path = PresentPath::kFastest);

}  // namespace zbx
