#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/assets/canvas.h"
#include "tools/common/bmp8_file.h"

namespace zbx::assets {

using Palette = std::array<uint32_t, 256>;

// A picture whose colours should be served by the palette, and how much its pixels count.
struct PaletteSource {
  const Canvas* canvas;
  float weight;
};

// The fixed entries (transparent, grey ramp, plate colours) plus art entries found by median cut
// and refined by a few rounds of k-means over every opaque pixel of the sources.
Palette BuildSharedPalette(const std::vector<PaletteSource>& sources);

struct QuantizeOptions {
  bool transparent = true;  // alpha below one half becomes index 0; otherwise 0 is never chosen
  bool dither = false;      // 4 x 4 ordered dither (tiles with any multiple of 4)
  Color edge_backdrop = Hex(0x0A0C22);  // half-covered edge pixels are mixed over this
};

Indexed8Image Quantize(const Canvas& canvas, const Palette& palette, const QuantizeOptions& opt);

}  // namespace zbx::assets
