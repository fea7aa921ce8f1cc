/*
 * Paints buttons, arrows, scroll tracks, window frames and message icons from filled rectangles,
 * lines and single pixels. The functions keep no state: each gets its painter, geometry and flags
 * from the caller, and later strokes cover earlier ones, so the order of drawing is part of the
 * result. Raised and sunken edges share one helper, and the window frame reuses the caption and
 * close box rectangles that the header also offers to callers.
 */
#include "shell/style/classic_style.h"

#include <string>

#include "shell/draw/color.h"
#include "shell/text/utf8.h"

namespace zbx::classic {
namespace {

constexpr Color kLight = 0xDFDFDF;

// Draws a one-pixel border inside r. The bottom and right lines come last and run the full length,
// so they own the top-right and bottom-left corners.
void Edge(Painter& p, Rect r, Color top_left, Color bottom_right) {
  if (r.empty()) return;
  p.FillRect({r.x, r.y, r.width, 1}, top_left);
  p.FillRect({r.x, r.y, 1, r.height}, top_left);
  p.FillRect({r.x, r.bottom() - 1, r.width, 1}, bottom_right);
  p.FillRect({r.right() - 1, r.y, 1, r.height}, bottom_right);
}

// Caption text without the '&' marks, and the byte offset of the marked character (or npos).
std::string StripMnemonic(std::string_view caption, size_t* marked) {
  std::string out;
  *marked = std::string::npos;
  // "R&&D &Go" becomes "R&D Go" with offset 4, the place of the G. A lone '&' at the very end is
  // kept as text.
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // The first mark wins; later ones are dropped from the text but not recorded. The offset is
      // taken before the character is appended, so it points at that character in the result.
      if (caption[i] != '&' && *marked == std::string::npos) *marked = out.size();
    }
    out += caption[i];
  }
  return out;
}

}  // namespace

FontDesc CaptionFont() { return {"ＭＳ Ｐゴシック", 9, true, false}; }
FontDesc DialogFont() { return {"ＭＳ Ｐゴシック", 9, false, false}; }

// Only the two nested borders are drawn; the face inside them has to be filled by the caller.
void DrawRaised(Painter& p, Rect r) {
  Edge(p, r, kLight, colors::kBlack);
  Edge(p, r.Inset(1), colors::kWhite, colors::kButtonShadow);
}

void DrawSunken(Painter& p, Rect r) {
  Edge(p, r, colors::kButtonShadow, colors::kWhite);
  Edge(p, r.Inset(1), colors::kBlack, kLight);
}

// Two boxes, one pixel apart, overlap, and the lines after them repaint the inner edges: left,
// right and bottom in shadow, top in white. Changing the order changes the pixels where strokes
// cross.
void DrawEtched(Painter& p, Rect r) {
  p.DrawBox({r.x, r.y}, {r.right() - 2, r.bottom() - 2}, colors::kButtonShadow);
  p.DrawBox({r.x + 1, r.y + 1}, {r.right() - 1, r.bottom() - 1}, colors::kWhite);
  p.DrawLine({r.x + 1, r.bottom() - 3}, {r.x + 1, r.y + 1}, colors::kButtonShadow);
  p.DrawLine({r.x + 1, r.y + 1}, {r.right() - 2, r.y + 1}, colors::kWhite);
  p.DrawLine({r.right() - 2, r.y}, {r.right() - 2, r.bottom() - 1}, colors::kButtonShadow);
  p.DrawLine({r.x, r.bottom() - 2}, {r.right() - 1, r.bottom() - 2}, colors::kButtonShadow);
}

void DrawButton(Painter& p, Rect r, bool pressed, bool is_default) {
  p.FillRect(r, colors::kButtonFace);
  if (is_default || pressed) {
    p.DrawBox({r.x, r.y}, {r.right() - 1, r.bottom() - 1}, colors::kBlack);
    // The black border takes one pixel on each side, so the edge drawn next moves inwards.
    r = r.Inset(1);
  }
  // A pressed button gets a single flat shadow line in place of the raised edge.
  if (pressed) {
    p.DrawBox({r.x, r.y}, {r.right() - 1, r.bottom() - 1}, colors::kButtonShadow);
    return;
  }
  DrawRaised(p, r);
}

int DrawMnemonicText(Painter& p, Point at, std::string_view caption, const FontDesc& font,
                     Color c) {
  size_t marked = 0;
  const std::string text = StripMnemonic(caption, &marked);
  const Size size = p.DrawText(at, text, font, c);
  // For "E&xit" the width of "E" gives the start of the underline and the width of "x" its length.
  // Utf8SequenceLength keeps a marked multi-byte character whole.
  if (marked != std::string::npos) {
    const int x0 = p.MeasureText(text.substr(0, marked), font).width;
    const int w = p.MeasureText(text.substr(marked, Utf8SequenceLength(text[marked])), font).width;
    p.FillRect({at.x + x0, at.y + size.height - 2, w, 1}, c);
  }
  return size.width;
}

Size MeasureMnemonicText(Painter& p, std::string_view caption, const FontDesc& font) {
  size_t marked = 0;
  // Measured without the marks, so the result fits what DrawMnemonicText draws.
  return p.MeasureText(StripMnemonic(caption, &marked), font);
}

void DrawDisabledText(Painter& p, Point at, std::string_view caption, const FontDesc& font) {
  // The shadow goes first, one pixel down and right, so that the grey text lies on top of it.
  DrawMnemonicText(p, {at.x + 1, at.y + 1}, caption, font, colors::kWhite);
  DrawMnemonicText(p, at, caption, font, colors::kGrayText);
}

void DrawArrowButton(Painter& p, Rect r, Arrow arrow, bool pressed, bool enabled) {
  p.FillRect(r, colors::kButtonFace);
  if (pressed) {
    p.DrawBox({r.x, r.y}, {r.right() - 1, r.bottom() - 1}, colors::kButtonShadow);
  } else {
    DrawRaised(p, r);
  }
  const int shift = pressed ? 1 : 0;
  // In an unpressed 16-pixel button at x = 0, the left arrow covers columns 6 to 9 and the right
  // arrow 5 to 8. Pressing moves the arrow one pixel down and right.
  const int cx = r.x + r.width / 2 + shift - (arrow == Arrow::kRight ? 1 : 0);
  const int cy = r.y + r.height / 2 + shift - (arrow == Arrow::kDown ? 1 : 0);
  auto draw = [&](int dx, int dy, Color c) {
    // Four strips of 1, 3, 5 and 7 pixels build the triangle, starting from its tip.
    for (int i = 0; i < 4; ++i) {
      switch (arrow) {
        case Arrow::kLeft:
          p.FillRect({cx - 2 + i + dx, cy - i + dy, 1, 2 * i + 1}, c);
          break;
        case Arrow::kRight:
          p.FillRect({cx + 1 - i + dx, cy - i + dy, 1, 2 * i + 1}, c);
          break;
        case Arrow::kUp:
          p.FillRect({cx - i + dx, cy - 2 + i + dy, 2 * i + 1, 1}, c);
          break;
        case Arrow::kDown:
          p.FillRect({cx - i + dx, cy + 1 - i + dy, 2 * i + 1, 1}, c);
          break;
      }
    }
  };
  if (enabled) {
    draw(0, 0, colors::kBlack);
  } else {
    draw(1, 1, colors::kWhite);
    draw(0, 0, colors::kGrayText);
  }
}

void DrawScrollTrack(Painter& p, Rect r, Rect pressed_part) {
  // The classic checkered trough: white and face grey pixels alternating.
  p.Save();
  p.ClipTo(r);
  // The colour depends on absolute coordinates, not on the offset within r, so repainting a part
  // of the track continues the same pattern.
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x)
      p.SetPixel(x, y, ((x + y) & 1) ? colors::kWhite : colors::kButtonFace);
  if (!pressed_part.empty()) p.FillRect(pressed_part.Intersect(r), colors::kBlack);
  p.Restore();
}

// An outer rectangle of 200 x 100 at the origin gives a caption at (3, 3), 194 wide and 18 high.
Rect CaptionRect(Rect outer) {
  return {outer.x + kBorder, outer.y + kBorder, outer.width - 2 * kBorder, kCaptionHeight};
}

Rect CloseBoxRect(Rect outer) {
  const Rect cap = CaptionRect(outer);
  // Leaves two pixels above, below and to the right of the 16 x 14 box.
  return {cap.right() - 18, cap.y + 2, 16, 14};
}

// Fills outer except `hole` (the four bands around it).
void FillAround(Painter& p, Rect outer, Rect hole, Color c) {
  // Cutting the hole to outer keeps the sizes of the four bands from going negative.
  hole = hole.Intersect(outer);
  if (hole.empty()) {
    p.FillRect(outer, c);
    return;
  }
  p.FillRect({outer.x, outer.y, outer.width, hole.y - outer.y}, c);
  p.FillRect({outer.x, hole.bottom(), outer.width, outer.bottom() - hole.bottom()}, c);
  p.FillRect({outer.x, hole.y, hole.x - outer.x, hole.height}, c);
  p.FillRect({hole.right(), hole.y, outer.right() - hole.right(), hole.height}, c);
}

void DrawWindowFrame(Painter& p, Rect outer, std::string_view caption, bool active,
                     bool close_pressed, Rect painted) {
  // The fill has to come before the edges, because its bands reach to the border of outer and
  // would cover them.
  FillAround(p, outer, painted, colors::kButtonFace);
  Edge(p, outer, kLight, colors::kBlack);
  Edge(p, outer.Inset(1), colors::kWhite, colors::kButtonShadow);
  const Rect cap = CaptionRect(outer);
  p.FillRect(cap, active ? colors::kActiveCaption : colors::kInactiveCaption);
  const FontDesc font = CaptionFont();
  const Rect close = CloseBoxRect(outer);
  p.Save();
  // A long caption is cut off two pixels before the close box.
  p.ClipTo({cap.x, cap.y, close.x - cap.x - 2, cap.height});
  const int th = p.MeasureText(caption, font).height;
  p.DrawText({cap.x + 3, cap.y + (cap.height - th) / 2}, caption, font,
             active ? colors::kWhite : colors::kButtonFace);
  p.Restore();
  DrawButton(p, close, close_pressed, false);
  // The cross: two 2-pixel diagonals, 8 x 7.
  const int s = close_pressed ? 1 : 0;
  // Centres the cross across the 16-pixel box with 4 pixels on either side, and moves it with the
  // button when pressed.
  const int x0 = close.x + 4 + s, y0 = close.y + 3 + s;
  for (int i = 0; i < 7; ++i) {
    p.FillRect({x0 + i, y0 + i, 2, 1}, colors::kBlack);
    p.FillRect({x0 + 6 - i, y0 + i, 2, 1}, colors::kBlack);
  }
}

void DrawIcon(Painter& p, Point at, Icon icon) {
  // A disc of radius 15 around this centre spans pixels 0 to 30 of the 32-pixel cell.
  const int cx = at.x + 15, cy = at.y + 15;
  auto disc = [&](int radius, Color c) {
    for (int y = -radius; y <= radius; ++y)
      for (int x = -radius; x <= radius; ++x)
        if (x * x + y * y <= radius * radius) p.SetPixel(cx + x, cy + y, c);
  };
  switch (icon) {
    case Icon::kNone:
      return;
    case Icon::kStop: {
      disc(15, colors::kBlack);
      // One pixel smaller than the black disc, which stays visible as a ring.
      disc(14, 0x0000FF);
      for (int i = -6; i <= 6; ++i)
        for (int w = -1; w <= 1; ++w) {
          p.SetPixel(cx + i + w, cy + i, colors::kWhite);
          p.SetPixel(cx + i + w, cy - i, colors::kWhite);
        }
      return;
    }
    case Icon::kExclamation: {
      for (int y = 0; y < 28; ++y) {
        // Rows widen by two pixels every second row, from 3 at the top to 29 at the bottom.
        const int half = y / 2 + 1;
        p.FillRect({cx - half, at.y + 2 + y, 2 * half + 1, 1}, colors::kBlack);
        // The first two rows and the last stay black; the others keep two black pixels at each
        // end.
        if (y > 1 && y < 27)
          p.FillRect({cx - half + 2, at.y + 2 + y, 2 * half - 3, 1}, 0x00FFFF);
      }
      p.FillRect({cx - 1, at.y + 10, 3, 10}, colors::kBlack);
      p.FillRect({cx - 1, at.y + 23, 3, 3}, colors::kBlack);
      return;
    }
    case Icon::kInformation: {
      disc(15, colors::kBlack);
      disc(14, colors::kWhite);
      p.FillRect({cx - 2, at.y + 6, 4, 4}, 0xFF0000);
      p.FillRect({cx - 2, at.y + 12, 4, 12}, 0xFF0000);
      p.FillRect({cx - 4, at.y + 12, 2, 2}, 0xFF0000);
      p.FillRect({cx - 4, at.y + 23, 10, 2}, 0xFF0000);
      return;
    }
  }
}

}  // namespace zbx::classic
