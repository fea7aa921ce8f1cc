// Any bytes as a BMP file into each loader, then frames that draw whatever was accepted, with
// the fast composition checked against the per-pixel one. Bytes that no loader accepts end
// after the header checks: composing the same stand-in scene for each of them would only
// cost time.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present.h"
#include "overlay/compositor/testing/bmp_builder.h"

namespace {

using zbx::OverlayScene;

void ComposeBoth(OverlayScene& scene, int32_t view_width, int32_t view_height) {
  zbx::DefaultTransparentCaches reference_caches = scene.caches();
  OverlayScene reference = scene;
  reference.set_caches(&reference_caches);
  const bool drew = scene.ComposeScene(view_width, view_height);
  if (drew != reference.ComposeSceneReference(view_width, view_height)) std::abort();
  if (drew && scene.virtual_buffer.store->bytes != reference.virtual_buffer.store->bytes)
    std::abort();
  std::vector<uint32_t> pixels(static_cast<size_t>(view_width) * view_height);
  zbx::TargetSurface target{pixels.data(), view_width, view_height, view_width * 4, {}};
  scene.PresentFrame(target, {0, 0, view_width, view_height});
}

void ShowObjects(OverlayScene& scene, int32_t width, int32_t height) {
  const int32_t places[][4] = {{0, 0, width, height},
                               {-7, -5, width, height},
                               {30, 24, width + 9, height + 9},
                               {20, 10, 33, 17}};
  for (int i = 0; i < 4; ++i) {
    zbx::OBJRecord& o = scene.objects[i];
    o.idxOBJBitmap = 0;
    o.xOBJPos = places[i][0];
    o.yOBJPos = places[i][1];
    o.xOBJSize = places[i][2];
    o.yOBJSize = places[i][3];
    o.xOBJSrcPos = i == 3 ? width / 2 : 0;
    o.yOBJSrcPos = i == 3 ? -3 : 0;
  }
  scene.objects[1].nOBJTransparentIndex = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  (void)zbx::ReadBmpLayout(bytes);
  // One buffer depth per input, picked by its last byte: both depths are reached across the
  // corpus at half the cost of composing each input twice.
  const int bits = size > 0 && (data[size - 1] & 1) ? 24 : 8;
  {
    zbx::DefaultTransparentCaches caches;
    OverlayScene scene(&caches);
    // Wider than one 32-pixel chip and the drawn objects, so that wrapping and clipping happen.
    scene.xVirtualBuffer = 48;
    scene.yVirtualBuffer = 40;
    scene.ColorBitsOfVirtualBuffer = static_cast<int16_t>(bits);
    const bool palette = scene.LoadPaletteBlock(bytes) == zbx::OverlayError::kNone;
    const bool sheet = scene.LoadBGBitmapBlock(bytes) == zbx::OverlayError::kNone;
    const bool sprite = scene.LoadOBJBitmapBlock(bytes, 0) == zbx::OverlayError::kNone;
    if (!palette && !sheet && !sprite) return 0;
    if (!sheet) {
      static const std::vector<uint8_t> sheet =
          zbx::testing::BuildBmp(zbx::testing::PatternBmp(64, 64, 8, 1));
      scene.LoadBGBitmapBlock(sheet);
    }
    scene.ResizeLayer(0, 3, 3);
    zbx::BGLayer& layer = *scene.layers[0];
    for (size_t i = 0; i < layer.map.size(); ++i) {
      layer.map[i] = static_cast<int16_t>(i % (scene.ChipCount() + 2)) - 1;
    }
    layer.bLoopX = layer.bLoopY = true;
    layer.xScrollPos = 13;
    layer.yScrollPos = -21;
    if (sprite) {
      const zbx::BmpLayout& l = *scene.obj_bitmaps[0].layout();
      ShowObjects(scene, l.width, l.height);
    }
    ComposeBoth(scene, 48, 40);
  }
  return 0;
}
