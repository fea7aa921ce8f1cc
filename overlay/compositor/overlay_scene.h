#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "overlay/compositor/bitmap_file.h"
#include "overlay/compositor/default_transparent.h"
#include "overlay/compositor/overlay_error.h"
#include "overlay/compositor/target_surface.h"
#include "overlay/compositor/virtual_buffer.h"

namespace zbx {

inline constexpr int kChipSize = 32;
inline constexpr int kLayerSlots = 16;
inline constexpr int kObjectCount = 128;
inline constexpr int kOBJBitmapSlots = 64;

struct BGLayer {
  int16_t xBGSize = 32;
  int16_t yBGSize = 32;
  // Cell (x, y) is map[x + xBGSize * y]; negative means no chip. Empty after a failed resize.
  std::vector<int16_t> map = std::vector<int16_t>(32 * 32, -1);
  int32_t xScrollPos = 0;
  int32_t yScrollPos = 0;
  bool bLoopX = false;
  bool bLoopY = false;
  bool bBGTransparent = false;
  int32_t nBGTransparentIndex = -1;
};

struct OBJRecord {
  int16_t idxOBJBitmap = -1;
  int32_t xOBJPos = 0;
  int32_t yOBJPos = 0;
  int32_t zOBJPos = 0;
  int32_t xOBJSize = 0;
  int32_t yOBJSize = 0;
  int32_t xOBJSrcPos = 0;
  int32_t yOBJSrcPos = 0;
  int32_t nOBJTransparentIndex = -1;
};

// The palette record made for a palette-based display.
struct LogicalPalette {
  uint16_t version = 0x300;
  uint16_t entry_count = 0;
  struct Entry {
    uint8_t red = 0, green = 0, blue = 0, flags = 0;
  };
  std::array<Entry, 256> entries{};
};

// One control's scene and its pixel engine. The control reads and writes the property fields
// directly and calls the operations; operations report failures as an OverlayError for the
// control to raise. Nothing here asks for repaints: the control does after each member.
class OverlayScene {
 public:
  explicit OverlayScene(DefaultTransparentCaches* caches = &ModuleDefaultTransparentCaches());

  // Buffer properties; the description takes them on at the next RecreateVirtualBuffer.
  int16_t DefBGChip = 0;
  int16_t xVirtualBuffer = 640;
  int16_t yVirtualBuffer = 480;
  int16_t ColorBitsOfVirtualBuffer = 8;
  int16_t BGDepth = 1;

  std::array<std::optional<BGLayer>, kLayerSlots> layers;
  std::array<OBJRecord, kObjectCount> objects;
  BitmapFile bg_bitmap;
  std::array<BitmapFile, kOBJBitmapSlots> obj_bitmaps;
  VirtualBuffer virtual_buffer;
  std::optional<LogicalPalette> logical_palette;
  uint32_t back_color = 0;  // 0x00RRGGBB, filled where there is nothing to show

  // The platform's answer whether the display is palette-based; this platform's is no.
  std::function<bool()> is_palette_device = [] { return false; };

  DefaultTransparentCaches& caches() { return *caches_; }
  void set_caches(DefaultTransparentCaches* caches) { caches_ = caches; }

  // Chips in the BG bitmap (0 when none is loaded).
  int32_t ChipCount() const;

  OverlayError RecreateVirtualBuffer();
  bool SetLayerCount(int count);
  bool ResizeLayer(int layer, int x_size, int y_size);

  OverlayError LoadBGBitmap(const std::string& path);
  OverlayError LoadOBJBitmap(const std::string& path, int slot);
  OverlayError LoadPalette(const std::string& path);
  // The same loads from a block already read (what the path forms do after reading the file).
  OverlayError LoadBGBitmapBlock(std::vector<uint8_t> block);
  OverlayError LoadOBJBitmapBlock(std::vector<uint8_t> block, int slot);
  OverlayError LoadPaletteBlock(std::vector<uint8_t> block);

  // Composes the scene into the virtual buffer and presents the view.
  void ComposeFrame(TargetSurface& target, const ViewRect& view);
  // Draws layers and objects into the pixel store for a view of the given size; false (and
  // nothing drawn) when there is no BG bitmap or no pixel store.
  bool ComposeScene(int32_t view_width, int32_t view_height);
  // The plain per-pixel form of ComposeScene that the fast one must match byte for byte.
  bool ComposeSceneReference(int32_t view_width, int32_t view_height);
  void PresentFrame(TargetSurface& target, const ViewRect& view) const;

 private:
  OverlayError AcceptBGBitmap();
  OverlayError AcceptOBJBitmap(int slot);
  OverlayError AcceptPalette(BitmapFile& file);

  DefaultTransparentCaches* caches_;
};

// Copies the file's colour table into the description when it is 8-bit; false if the file has
// no usable layout.
bool CopyColorTable(VirtualBufferDescription& description, const BitmapFile& file);

}  // namespace zbx
