#pragma once
// Playing by touch (Backend::touch_play): a press on the field steers the ship, a column at a
// time as a held arrow key does, to the column under the finger; a press on the ship, or on the
// big fire button that stands over the control buttons while they are off, fires as Shift does.

#include "shell/draw/canvas.h"

namespace zbx::touch_play {

// The fire button: over the buttons of the right-hand panel's "Control" group.
inline constexpr int kFireLeft = 558, kFireTop = 280, kFireWidth = 76, kFireHeight = 192;
// A column further every this many milliseconds while the ship steers.
inline constexpr int kSteerIntervalMs = 40;

// The column (0 to 14) whose ship stands under x in the field.
int ColumnAt(int field_x);
// Whether a press at (x, y) in a field `field_height` high is on the ship in `ship_column`
// (with a finger's breadth around it).
bool OnShip(int field_x, int field_y, int ship_column, int field_height);
// Draws the fire button on its canvas (kFireWidth x kFireHeight).
void DrawFireButton(Canvas& c);

}  // namespace zbx::touch_play
