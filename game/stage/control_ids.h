#pragma once
// The members the play screen calls on its two controls, by dispatch id: the contract with the
// control modules, which the game does not link.

#include <cstdint>

namespace zbx::stage_ids {

inline constexpr char kOverlayProgId[] = "QJOVERL3.QJOverlayCtrl.1";
inline constexpr char kArchiveProgId[] = "QJAR1.QJAr1Ctrl.1";

// Overlay control.
inline constexpr int32_t kDefBGChip = 1;
inline constexpr int32_t kBGDepth = 5;
inline constexpr int32_t kLoadBGBitmap = 10;
inline constexpr int32_t kLoadOBJBitmap = 12;
inline constexpr int32_t kLoadPalette = 13;
inline constexpr int32_t kBG = 14;
inline constexpr int32_t kxBGSize = 15;
inline constexpr int32_t kyBGSize = 16;
inline constexpr int32_t kxScrollPos = 17;
inline constexpr int32_t kbLoopX = 19;
inline constexpr int32_t kbLoopY = 20;
inline constexpr int32_t kidxOBJBitmap = 23;
inline constexpr int32_t kxOBJPos = 24;
inline constexpr int32_t kyOBJPos = 25;
inline constexpr int32_t kxOBJSize = 26;
inline constexpr int32_t kyOBJSize = 27;
inline constexpr int32_t kxOBJSrcPos = 28;
inline constexpr int32_t kyOBJSrcPos = 29;
inline constexpr int32_t knOBJTransparentIndex = 31;
inline constexpr int32_t kRefresh = -550;
inline constexpr int32_t kBackColor = -501;

// Archive control.
inline constexpr int32_t kFileName = 4;

}  // namespace zbx::stage_ids
