#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zbx {

struct LogicalPalette;

// What the host's site hands the control to paint on: 32-bit pixels 0x00RRGGBB.
struct TargetSurface {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  ptrdiff_t pitch = 0;  // bytes from one row to the next
  // Called before the copy when the control holds a logical palette (palette-based displays).
  std::function<void(const LogicalPalette&)> realize_palette;

  uint32_t* Row(int32_t y) const {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + y * pitch);
  }
};

// The part of the control's window being drawn; its corner is also the virtual buffer's corner.
struct ViewRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

}  // namespace zbx
