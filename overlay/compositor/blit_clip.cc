#include <algorithm>

#include "overlay/compositor/blit_rect.h"

namespace zbx {
namespace {

// One axis: destination first (only the buffer bounds the original copy), then the source.
// 64-bit throughout, so no sum of two 32-bit members can wrap.
bool ClipAxis(int64_t limit, int64_t source_limit, int64_t& d, int64_t& len, int64_t& s) {
  if (d + len > limit) len = std::max<int64_t>(0, limit - d);
  if (d < 0) {
    len = std::max<int64_t>(0, len + d);
    s -= d;
    d = 0;
  }
  if (s < 0) {
    len = std::max<int64_t>(0, len + s);
    d -= s;
    s = 0;
  }
  if (s + len > source_limit) len = std::max<int64_t>(0, source_limit - s);
  return len > 0;
}

}  // namespace

BlitClip ClipBlit(int32_t buffer_width, int32_t buffer_height, int32_t image_width,
                  int32_t image_height, int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx,
                  int32_t sy) {
  int64_t x = dx, y = dy, cw = w, ch = h, u = sx, v = sy;
  BlitClip clip;
  if (!ClipAxis(buffer_width, image_width, x, cw, u) ||
      !ClipAxis(buffer_height, image_height, y, ch, v)) {
    return clip;
  }
  clip = {static_cast<int32_t>(x),  static_cast<int32_t>(y), static_cast<int32_t>(cw),
          static_cast<int32_t>(ch), static_cast<int32_t>(u), static_cast<int32_t>(v)};
  return clip;
}

}  // namespace zbx
