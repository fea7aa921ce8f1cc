#pragma once

#include "tools/assets/canvas.h"

namespace zbx::assets {

// Pictures of the play field, drawn in full colour; the generator reduces them to the shared
// palette. Transparent pixels have alpha 0.

enum class ShipLook { kNormal, kHit, kWrecked, kIdle };

// The pupil's ship in a 60 x 50 box at (ox, oy), scaled by s (1 for the sprite).
void DrawShip(Canvas& c, float ox, float oy, float s, ShipLook look);

Canvas DrawShipSheet();     // 60 x 200: normal, hit, wrecked, second idle frame
Canvas DrawBeamSheet();     // 56 x 350: enemy beams at x 0..21, the ship's at x 28..49
Canvas DrawBlast();         // 50 x 40
Canvas DrawMedal();         // 201 x 220, name plate place at (38, 155), 126 x 40
Canvas DrawKanjiEffects();  // 280 x 50, the effect band of a kanji sheet
Canvas DrawSpaceSheet();    // 256 x 640, opaque, five backgrounds of 256 x 128

// Where the name plate lies on the medal picture.
inline constexpr int kMedalPlateX = 38;
inline constexpr int kMedalPlateY = 155;

}  // namespace zbx::assets
