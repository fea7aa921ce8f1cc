#include <sys/stat.h>

#include <new>

#include "overlay/compositor/memory_budget.h"
#include "overlay/compositor/overlay_scene.h"

namespace zbx {
namespace {

// A file over the budget is refused as a bitmap the control cannot take, before it is read.
bool OverBudget(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) > kMaxBitmapBytes;
}

bool OverBudget(const BitmapFile& file) { return file.bytes().size() > kMaxBitmapBytes; }

}  // namespace

bool CopyColorTable(VirtualBufferDescription& description, const BitmapFile& file) {
  const BmpLayout* layout = file.layout();
  if (layout == nullptr) return false;
  if (description.bit_count != 8) return true;  // a 24-bit buffer keeps its table
  const uint32_t n = layout->color_count;
  description.colors_used = n;
  description.colors_important = layout->clr_important;
  for (uint32_t i = 0; i < n && i < 256; ++i) description.colors[i] = layout->colors[i];
  return true;
}

OverlayError OverlayScene::LoadBGBitmap(const std::string& path) {
  bg_bitmap.Release();
  if (OverBudget(path)) return OverlayError::kIllegalFunctionCall;
  if (!LoadBitmapFile(bg_bitmap, path)) return OverlayError::kFileOpenFailed;
  return AcceptBGBitmap();
}

OverlayError OverlayScene::LoadBGBitmapBlock(std::vector<uint8_t> block) {
  bg_bitmap.Release();
  bg_bitmap.Adopt(std::move(block));
  return AcceptBGBitmap();
}

OverlayError OverlayScene::AcceptBGBitmap() {
  if (OverBudget(bg_bitmap) || !bg_bitmap.CheckLayout() || !ValidateChipSheet(bg_bitmap)) {
    bg_bitmap.Release();
    return OverlayError::kIllegalFunctionCall;
  }
  return RecreateVirtualBuffer();
}

OverlayError OverlayScene::LoadOBJBitmap(const std::string& path, int slot) {
  if (slot < 0 || slot >= kOBJBitmapSlots) return OverlayError::kIllegalFunctionCall;
  obj_bitmaps[slot].Release();
  if (OverBudget(path)) return OverlayError::kIllegalFunctionCall;
  if (!LoadBitmapFile(obj_bitmaps[slot], path)) return OverlayError::kFileOpenFailed;
  return AcceptOBJBitmap(slot);
}

OverlayError OverlayScene::LoadOBJBitmapBlock(std::vector<uint8_t> block, int slot) {
  if (slot < 0 || slot >= kOBJBitmapSlots) return OverlayError::kIllegalFunctionCall;
  obj_bitmaps[slot].Release();
  obj_bitmaps[slot].Adopt(std::move(block));
  return AcceptOBJBitmap(slot);
}

OverlayError OverlayScene::AcceptOBJBitmap(int slot) {
  if (OverBudget(obj_bitmaps[slot]) || !obj_bitmaps[slot].CheckLayout()) {
    obj_bitmaps[slot].Release();
    return OverlayError::kIllegalFunctionCall;
  }
  return OverlayError::kNone;
}

OverlayError OverlayScene::LoadPalette(const std::string& path) {
  if (OverBudget(path)) return OverlayError::kIllegalFunctionCall;
  BitmapFile file;
  if (!LoadBitmapFile(file, path)) return OverlayError::kFileOpenFailed;
  return AcceptPalette(file);
}

OverlayError OverlayScene::LoadPaletteBlock(std::vector<uint8_t> block) {
  BitmapFile file;
  file.Adopt(std::move(block));
  return AcceptPalette(file);
}

OverlayError OverlayScene::AcceptPalette(BitmapFile& file) {
  if (OverBudget(file) || !file.CheckLayout() || file.layout()->bit_count != 8)
    return OverlayError::kIllegalFunctionCall;
  CopyColorTable(virtual_buffer.description, file);
  const BmpLayout& layout = *file.layout();
  if (is_palette_device && is_palette_device() && layout.color_count <= 256) {
    try {
      LogicalPalette palette;
      palette.entry_count = static_cast<uint16_t>(layout.color_count);
      for (uint32_t i = 0; i < layout.color_count; ++i) {
        const RgbQuad& q = layout.colors[i];
        palette.entries[i] = {q.red, q.green, q.blue, 0};
      }
      logical_palette = palette;
    } catch (const std::bad_alloc&) {
      return OverlayError::kOutOfMemory;
    }
  }
  return RecreateVirtualBuffer();
}

}  // namespace zbx
