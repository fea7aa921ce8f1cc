#pragma once

#include "tools/assets/canvas.h"

namespace zbx::assets {

// Pictures the game's screens carry (24-bit, opaque unless said otherwise).

Canvas DrawButtonStrip();       // 192 x 26: grade-button face, the face with its lamp lit, marble
Canvas DrawPanelGradient();     // 10 x 380: white to grey, for panel strips
Canvas DrawPlayPanelTexture();  // 10 x 380: the play screen's side panel
Canvas DrawOpeningTile();       // 100 x 100
Canvas DrawNameInputTile();     // 100 x 100
Canvas DrawSelectTile();        // 60 x 60 (rows 0..49 show; rows are laid 50 apart)
Canvas DrawGradeEmblems();      // 192 x 384
Canvas DrawSaucer();            // 60 x 50 with transparency (becomes mask and image)
Canvas DrawLockedPointer();     // 32 x 32 with transparency
Canvas DrawHelpButton();        // 100 x 45
Canvas DrawAboutIcon();         // 32 x 32
Canvas DrawNamePlate();         // 126 x 40

// The lamp of the button faces and the place of the help button's lamp.
inline constexpr int kLampX = 10, kLampY = 5, kLampW = 40, kLampH = 15;
inline constexpr int kHelpLampLeft = 39, kHelpLampTop = 7, kHelpLampRight = 57,
                     kHelpLampBottom = 11;

// Rows of the panel gradient behind the opening screen's grade emblems.
inline constexpr int kEmblemGradientRow = 78;

}  // namespace zbx::assets
