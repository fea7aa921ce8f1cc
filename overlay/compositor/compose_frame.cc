#include <algorithm>

#include "overlay/compositor/blit_rect.h"
#include "overlay/compositor/overlay_scene.h"
#include "overlay/compositor/present.h"
#include "overlay/compositor/scene_walk.h"

namespace zbx {
namespace {

using BlitFn = bool (*)(PixelStore&, int32_t, int32_t, int32_t, int32_t, const BitmapFile&, int32_t,
                        int32_t, bool, int32_t);

struct LayerView {
  int64_t col0, col_end, row0, row_end;
};

LayerView ChipRange(const BGLayer& layer, int64_t width, int64_t height) {
  const int64_t sx = layer.xScrollPos;
  const int64_t sy = layer.yScrollPos;
  return {sx >> 5, (width + sx + 31) >> 5, sy >> 5, (height + sy + 31) >> 5};
}

void DrawLayer(OverlayScene& scene, int j, int64_t width, int64_t height, BlitFn blit) {
  const BGLayer& layer = *scene.layers[j];
  PixelStore& store = *scene.virtual_buffer.store;
  const BitmapFile& sheet = scene.bg_bitmap;
  const int32_t t = layer.nBGTransparentIndex >= 0
                        ? layer.nBGTransparentIndex
                        : DefaultTransparentValue(sheet, scene.caches().bg);
  const int32_t chip_count = scene.ChipCount();
  if (chip_count <= 0) return;
  const int32_t chips_per_row = sheet.layout()->width / kChipSize;
  const LayerView v = ChipRange(layer, width, height);
  for (int64_t row = v.row0; row < v.row_end; ++row) {
    const auto dy = static_cast<int32_t>(kChipSize * row - layer.yScrollPos);
    for (int64_t col = v.col0; col < v.col_end; ++col) {
      const int32_t c = ChipAt(layer, j, col, row, scene.DefBGChip, chip_count);
      if (c < 0) continue;
      const auto dx = static_cast<int32_t>(kChipSize * col - layer.xScrollPos);
      blit(store, dx, dy, kChipSize, kChipSize, sheet, kChipSize * (c % chips_per_row),
           kChipSize * (c / chips_per_row), layer.bBGTransparent, t);
    }
  }
}

void DrawObject(OverlayScene& scene, const OBJRecord& o, BlitFn blit) {
  if (o.idxOBJBitmap >= kOBJBitmapSlots) return;
  const BitmapFile& bitmap = scene.obj_bitmaps[o.idxOBJBitmap];
  if (bitmap.layout() == nullptr) return;
  const int32_t t = o.nOBJTransparentIndex >= 0
                        ? o.nOBJTransparentIndex
                        : DefaultTransparentValue(bitmap, scene.caches().obj);
  blit(*scene.virtual_buffer.store, o.xOBJPos, o.yOBJPos, o.xOBJSize, o.yOBJSize, bitmap,
       o.xOBJSrcPos, o.yOBJSrcPos, true, t);
}

bool Compose(OverlayScene& scene, int64_t width, int64_t height, BlitFn blit) {
  if (scene.bg_bitmap.layout() == nullptr || !scene.virtual_buffer.store) return false;
  const DrawList list = BuildDrawList(scene.objects);
  const int depth = EffectiveDepth(scene.BGDepth);
  for (int j = 0; j < depth; ++j) {
    if (!scene.layers[j]) continue;
    DrawLayer(scene, j, width, height, blit);
    const int64_t low = BandLow(j);
    const int64_t high = BandHigh(j, depth);
    for (int k = 0; k < list.count; ++k) {
      const OBJRecord& o = scene.objects[list.ids[k]];
      if (o.zOBJPos >= low && o.zOBJPos <= high) DrawObject(scene, o, blit);
    }
  }
  return true;
}

}  // namespace

bool OverlayScene::ComposeSceneReference(int32_t view_width, int32_t view_height) {
  return Compose(*this, view_width, view_height, &BlitRectReference);
}

bool OverlayScene::ComposeScene(int32_t view_width, int32_t view_height) {
  if (!virtual_buffer.store) return false;
  // Chips wholly outside the buffer draw nothing, so the walk stops at its edges.
  const PixelStore& store = *virtual_buffer.store;
  return Compose(*this, std::min(view_width, store.width), std::min(view_height, store.height),
                 &BlitRect);
}

void OverlayScene::ComposeFrame(TargetSurface& target, const ViewRect& view) {
  if (ComposeScene(view.width, view.height)) {
    PresentFrame(target, view);
    return;
  }
  FillView(target, view, back_color);
}

}  // namespace zbx
