// Random values in every member of a scene, then frames composed both ways and compared.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present.h"
#include "overlay/compositor/testing/bmp_builder.h"

namespace {

using zbx::OverlayScene;

// Hands out the input's bytes as values; zeros once they run out.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <typename T>
  T Take() {
    T value{};
    const size_t n = std::min(sizeof(T), size_ - at_);
    std::memcpy(&value, data_ + at_, n);
    at_ += n;
    return value;
  }
  bool Bit() { return Take<uint8_t>() & 1; }
  int32_t Below(int32_t limit) { return static_cast<int32_t>(Take<uint16_t>() % limit); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Sizes stay small (a few chips and sprites, buffers and views under 100 pixels) so that each
// input composes quickly; every edge, wrap and clip still occurs at these sizes.
void FillScene(OverlayScene& scene, Reader& in) {
  scene.xVirtualBuffer = static_cast<int16_t>(in.Below(100) - 4);
  scene.yVirtualBuffer = static_cast<int16_t>(in.Below(80) - 4);
  scene.ColorBitsOfVirtualBuffer = in.Bit() ? 24 : 8;
  const int sheet_bits = in.Bit() ? 24 : 8;
  const int32_t sheet_w = 32 * in.Below(4), sheet_h = 32 * in.Below(4);
  scene.LoadPaletteBlock(
      zbx::testing::BuildBmp(zbx::testing::PatternBmp(4, 4, 8, in.Take<uint8_t>())));
  scene.LoadBGBitmapBlock(zbx::testing::BuildBmp(zbx::testing::PatternBmp(
      sheet_w, sheet_h, sheet_bits, in.Take<uint8_t>(), 1 + in.Below(255))));
  // Members whose checks the control applies may still carry any value: the buffer ones.
  scene.ColorBitsOfVirtualBuffer = in.Take<int16_t>();
  if (in.Bit()) scene.RecreateVirtualBuffer();
  for (int slot = 0; slot < 4; ++slot) {
    const int bits = in.Bit() ? 24 : 8;
    scene.LoadOBJBitmapBlock(
        zbx::testing::BuildBmp(zbx::testing::PatternBmp(in.Below(40), in.Below(40), bits,
                                                        in.Take<uint8_t>(), 1 + in.Below(255))),
        slot);
  }
  scene.SetLayerCount(in.Below(17));
  scene.BGDepth = in.Bit() ? in.Take<int16_t>() : scene.BGDepth;  // as loaded, unchecked
  scene.DefBGChip = in.Take<int16_t>();
  for (auto& slot : scene.layers) {
    if (!slot) continue;
    zbx::BGLayer& layer = *slot;
    scene.ResizeLayer(static_cast<int>(&slot - scene.layers.data()), in.Below(40) - 3,
                      in.Below(40) - 3);
    for (int16_t& cell : layer.map) cell = in.Take<int8_t>();
    layer.xBGSize =
        in.Bit() ? in.Take<int16_t>() : layer.xBGSize;  // sizes that disagree with the map
    layer.xScrollPos = in.Take<int32_t>();
    layer.yScrollPos = in.Take<int32_t>();
    layer.bLoopX = in.Bit();
    layer.bLoopY = in.Bit();
    layer.bBGTransparent = in.Bit();
    layer.nBGTransparentIndex = in.Take<int32_t>();
  }
  const int objects = in.Below(zbx::kObjectCount + 1);
  for (int i = 0; i < objects; ++i) {
    zbx::OBJRecord& o = scene.objects[in.Below(zbx::kObjectCount)];
    o.idxOBJBitmap = in.Take<int16_t>() % 70;
    o.xOBJPos = in.Take<int32_t>();
    o.yOBJPos = in.Take<int32_t>();
    o.zOBJPos = in.Take<int32_t>();
    o.xOBJSize = in.Take<int32_t>();
    o.yOBJSize = in.Take<int32_t>();
    o.xOBJSrcPos = in.Take<int32_t>();
    o.yOBJSrcPos = in.Take<int32_t>();
    o.nOBJTransparentIndex = in.Take<int32_t>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  zbx::DefaultTransparentCaches caches{in.Take<int8_t>(), in.Take<int8_t>()};
  OverlayScene scene(&caches);
  FillScene(scene, in);
  zbx::DefaultTransparentCaches reference_caches = caches;
  OverlayScene reference = scene;
  reference.set_caches(&reference_caches);
  const int32_t view_w = in.Below(110) - 5, view_h = in.Below(90) - 5;
  for (int frame = 0; frame < 2; ++frame) {
    const bool drew = scene.ComposeScene(view_w, view_h);
    if (drew != reference.ComposeSceneReference(view_w, view_h)) std::abort();
    if (drew && (scene.virtual_buffer.store->bytes != reference.virtual_buffer.store->bytes ||
                 caches.bg != reference_caches.bg || caches.obj != reference_caches.obj)) {
      std::abort();
    }
  }
  const int32_t tw = 64, th = 48;
  std::vector<uint32_t> pixels(tw * th);
  zbx::TargetSurface target{pixels.data(), tw, th, tw * 4, {}};
  const zbx::ViewRect view{in.Below(80) - 10, in.Below(60) - 10, in.Below(100), in.Below(80)};
  scene.ComposeFrame(target, view);
  return 0;
}
