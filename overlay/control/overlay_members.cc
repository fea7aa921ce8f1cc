#include "overlay/control/overlay_members.h"

#include "overlay/control/overlay_ids.h"

namespace zbx::overlay {

namespace {

constexpr uint16_t I = kZbxInteger;
constexpr uint16_t L = kZbxLong;
constexpr uint16_t B = kZbxBoolean;
constexpr uint16_t S = kZbxString;

const MemberDef kMembers[] = {
    {kDefBGChip, "DefBGChip", kProperty, I, 0, {}, {}},
    {kxVirtualBuffer, "xVirtualBuffer", kProperty, I, 0, {}, {}},
    {kyVirtualBuffer, "yVirtualBuffer", kProperty, I, 0, {}, {}},
    {kColorBitsOfVirtualBuffer, "ColorBitsOfVirtualBuffer", kProperty, I, 0, {}, {}},
    {kBGDepth, "BGDepth", kProperty, I, 0, {}, {}},
    {kVersion, "Version", kProperty, S, 0, {}, {}},
    {kxBGBitmapSize, "xBGBitmapSize", kProperty, L, 0, {}, {}},
    {kyBGBitmapSize, "yBGBitmapSize", kProperty, L, 0, {}, {}},
    {kBGBitmapColors, "BGBitmapColors", kProperty, I, 0, {}, {}},
    {kLoadBGBitmap, "LoadBGBitmap", kMethod, kZbxEmpty, 1, {S}, {"FileName"}},
    {kSetBGSize, "SetBGSize", kMethod, kZbxEmpty, 3, {I, I, I}, {"dSize", "xSize", "ySize"}},
    {kLoadOBJBitmap, "LoadOBJBitmap", kMethod, kZbxEmpty, 2, {S, I}, {"FileName", "idxOBJBitmap"}},
    {kLoadPalette, "LoadPalette", kMethod, kZbxEmpty, 1, {S}, {"FileName"}},
    {kBG, "BG", kProperty, I, 3, {I, I, I}, {"Layer", "x", "y"}},
    {kxBGSize, "xBGSize", kProperty, I, 1, {I}, {"dIndex"}},
    {kyBGSize, "yBGSize", kProperty, I, 1, {I}, {"dIndex"}},
    {kxScrollPos, "xScrollPos", kProperty, L, 1, {I}, {"dIndex"}},
    {kyScrollPos, "yScrollPos", kProperty, L, 1, {I}, {"dIndex"}},
    {kbLoopX, "bLoopX", kProperty, B, 1, {I}, {"dIndex"}},
    {kbLoopY, "bLoopY", kProperty, B, 1, {I}, {"dIndex"}},
    {kbBGTransparent, "bBGTransparent", kProperty, B, 1, {I}, {"dIndex"}},
    {knBGTransparentIndex, "nBGTransparentIndex", kProperty, L, 1, {I}, {"dIndex"}},
    {kidxOBJBitmap, "idxOBJBitmap", kProperty, I, 1, {I}, {"idxOBJ"}},
    {kxOBJPos, "xOBJPos", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kyOBJPos, "yOBJPos", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kxOBJSize, "xOBJSize", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kyOBJSize, "yOBJSize", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kxOBJSrcPos, "xOBJSrcPos", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kyOBJSrcPos, "yOBJSrcPos", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kzOBJPos, "zOBJPos", kProperty, L, 1, {I}, {"idxOBJ"}},
    {knOBJTransparentIndex, "nOBJTransparentIndex", kProperty, L, 1, {I}, {"idxOBJ"}},
    {kxOBJBitmapSize, "xOBJBitmapSize", kProperty, L, 1, {I}, {"Index"}},
    {kyOBJBitmapSize, "yOBJBitmapSize", kProperty, L, 1, {I}, {"Index"}},
    {kOBJBitmapColors, "OBJBitmapColors", kProperty, I, 1, {I}, {"Index"}},
    {kDispidAboutBox, "AboutBox", kMethod, kZbxEmpty, 0, {}, {}},
};

#define ZBX_MOUSE_EVENT(id, name)                 \
  {                                               \
    id, name, 3, {I, I, I}, { "Shift", "x", "y" } \
  }
const EventDef kEvents[] = {
    ZBX_MOUSE_EVENT(kLButtonDown, "LButtonDown"),       ZBX_MOUSE_EVENT(kLButtonUp, "LButtonUp"),
    ZBX_MOUSE_EVENT(kRButtonDown, "RButtonDown"),       ZBX_MOUSE_EVENT(kRButtonUp, "RButtonUp"),
    ZBX_MOUSE_EVENT(kMButtonDown, "MButtonDown"),       ZBX_MOUSE_EVENT(kMButtonUp, "MButtonUp"),
    ZBX_MOUSE_EVENT(kMouseMovePixel, "MouseMovePixel"),
};
#undef ZBX_MOUSE_EVENT

}  // namespace

std::span<const MemberDef> OverlayMembers() { return kMembers; }
std::span<const EventDef> OverlayEvents() { return kEvents; }

}  // namespace zbx::overlay
