#pragma once
// Identifiers of the overlay module: classes, type library, member and event ids.

#include <cstdint>

#include "component/abi.h"

namespace zbx::overlay {

inline constexpr ZbxGuid kTypeLibId = {
    0x5A4F0300, 0x0001, 0x4A31, {0x9C, 0x1E, 0x51, 0x4A, 0x4F, 0x56, 0x00, 0x01}};
inline constexpr ZbxGuid kControlClassId = {
    0x5A4F0300, 0x0002, 0x4A31, {0x9C, 0x1E, 0x51, 0x4A, 0x4F, 0x56, 0x00, 0x02}};
inline constexpr ZbxGuid kPropPageClassId = {
    0x5A4F0300, 0x0003, 0x4A31, {0x9C, 0x1E, 0x51, 0x4A, 0x4F, 0x56, 0x00, 0x03}};
inline constexpr ZbxGuid kDispatchInterfaceId = {
    0x5A4F0300, 0x0004, 0x4A31, {0x9C, 0x1E, 0x51, 0x4A, 0x4F, 0x56, 0x00, 0x04}};
inline constexpr ZbxGuid kEventInterfaceId = {
    0x5A4F0300, 0x0005, 0x4A31, {0x9C, 0x1E, 0x51, 0x4A, 0x4F, 0x56, 0x00, 0x05}};

enum Dispid : int32_t {
  kDefBGChip = 1,
  kxVirtualBuffer = 2,
  kyVirtualBuffer = 3,
  kColorBitsOfVirtualBuffer = 4,
  kBGDepth = 5,
  kVersion = 6,
  kxBGBitmapSize = 7,
  kyBGBitmapSize = 8,
  kBGBitmapColors = 9,
  kLoadBGBitmap = 10,
  kSetBGSize = 11,
  kLoadOBJBitmap = 12,
  kLoadPalette = 13,
  kBG = 14,
  kxBGSize = 15,
  kyBGSize = 16,
  kxScrollPos = 17,
  kyScrollPos = 18,
  kbLoopX = 19,
  kbLoopY = 20,
  kbBGTransparent = 21,
  knBGTransparentIndex = 22,
  kidxOBJBitmap = 23,
  kxOBJPos = 24,
  kyOBJPos = 25,
  kxOBJSize = 26,
  kyOBJSize = 27,
  kxOBJSrcPos = 28,
  kyOBJSrcPos = 29,
  kzOBJPos = 30,
  knOBJTransparentIndex = 31,
  kxOBJBitmapSize = 32,
  kyOBJBitmapSize = 33,
  kOBJBitmapColors = 34,
};

enum EventDispid : int32_t {
  kLButtonDown = 1,
  kLButtonUp = 2,
  kRButtonDown = 3,
  kRButtonUp = 4,
  kMButtonDown = 5,
  kMButtonUp = 6,
  kMouseMovePixel = 7,
};

// The version of the stored state: major 1, minor 0.
inline constexpr uint32_t kStateVersion = 0x00010000;

}  // namespace zbx::overlay
