#pragma once

#include "shell/draw/raster_op.h"
#include "shell/draw/surface.h"

namespace zbx {

// Copies src_rect of src to dst at (dst_x, dst_y), combined by op, clipped to both surfaces and
// to clip (in dst coordinates). src and dst may be the same surface, overlapping or not.
// Returns the part of dst written.
Rect Blit(Surface& dst, int dst_x, int dst_y, const Surface& src, Rect src_rect, RasterOp op,
          Rect clip);
Rect Blit(Surface& dst, int dst_x, int dst_y, const Surface& src, Rect src_rect,
          RasterOp op = RasterOp::kSrcCopy);

}  // namespace zbx
