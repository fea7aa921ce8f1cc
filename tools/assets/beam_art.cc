#include <cmath>

#include "tools/assets/draw_util.h"
#include "tools/assets/field_art.h"

namespace zbx::assets {
namespace {

struct BeamStyle {
  Color edge, body, core;
  float half_width;  // of the coloured part, in pixels from the centre line
  float wave;        // sideways wobble of the core (enemy beams wobble)
  float pulse;       // spacing of bright beads along the beam, 0 for none
  bool pointed;      // the ship's beams end in a point at the top
};

// One 7-pixel column. The top of the picture is where the beam meets its target (the ship's
// beam) or leaves the kanji (an enemy's), so only the top carries an end shape.
void DrawBeam(Canvas& c, int column, const BeamStyle& st) {
  const float cx = column * 7 + 3.5f;
  for (int y = 0; y < c.height(); ++y) {
    const float fy = y + 0.5f;
    const float bead = st.pulse > 0 ? 0.5f + 0.5f * std::cos(fy * 2 * M_PI / st.pulse) : 0;
    const float wob = st.wave * std::sin(fy * 2 * M_PI / 14.0f);
    float hw = st.half_width + 0.6f * bead * bead;
    if (st.pointed)
      hw *= Clamp01(fy / 6.0f) * 0.7f + 0.3f;
    else if (fy < 4)
      hw = std::min(hw, 1.5f + fy * 0.5f);
    for (int x = column * 7; x < column * 7 + 7; ++x) {
      const float fx = x + 0.5f;
      const float d = std::abs(fx - cx);
      const float dc = std::abs(fx - cx - wob);
      if (d > hw + 0.5f) continue;
      Color col = d > hw - 0.9f ? st.edge : st.body;
      if (dc < 1.0f + 0.4f * bead) col = Mix(st.core, Hex(0xFFFFFF), bead * 0.6f);
      c.Set(x, y, col);
    }
  }
}

}  // namespace

Canvas DrawBeamSheet() {
  Canvas sheet(56, 350);
  // Enemy beams by level group: orange, pink, violet, acid green; they wobble.
  const BeamStyle enemy[4] = {
      {Hex(0xA8200E), Hex(0xFF6A1E), Hex(0xFFE27A), 2.0f, 0.6f, 0, false},
      {Hex(0x9A0E5A), Hex(0xFF3AA0), Hex(0xFFD0F0), 2.3f, 0.8f, 0, false},
      {Hex(0x4A1098), Hex(0xA04AFF), Hex(0xF0D8FF), 2.6f, 1.0f, 0, false},
      {Hex(0x3A6A0A), Hex(0xA8F02A), Hex(0xFFFFC0), 3.0f, 1.0f, 0, false},
  };
  // The ship's beams grow with the level group: cyan, green, gold, rainbow-white.
  const BeamStyle ship[4] = {
      {Hex(0x1A8AD8), Hex(0x5AE4FF), Hex(0xFFFFFF), 2.4f, 0, 16, true},
      {Hex(0x1A9A4A), Hex(0x6AF48A), Hex(0xFFFFFF), 2.7f, 0, 14, true},
      {Hex(0xC88A10), Hex(0xFFDC4A), Hex(0xFFFFFF), 3.0f, 0, 12, true},
      {Hex(0x3A4AD8), Hex(0x9AD0FF), Hex(0xFFFFFF), 3.3f, 0, 10, true},
  };
  for (int g = 0; g < 4; ++g) {
    DrawBeam(sheet, g, enemy[g]);
    DrawBeam(sheet, 4 + g, ship[g]);
  }
  // The strongest beam shimmers through the rainbow along its edge.
  const Color rainbow[] = {Hex(0xFF4A6A), Hex(0xFFB43A), Hex(0xFFF05A),
                           Hex(0x5AF07A), Hex(0x4AC8FF), Hex(0xB46AFF)};
  for (int y = 0; y < 350; ++y) {
    for (int x = 49; x < 56; ++x) {
      const Color p = sheet.Get(x, y);
      if (p.a > 0 && ToRgb(p) == ToRgb(ship[3].edge)) sheet.Set(x, y, rainbow[(y / 5) % 6]);
    }
  }
  return sheet;
}

}  // namespace zbx::assets
