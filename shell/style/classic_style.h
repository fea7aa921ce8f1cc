#pragma once

#include <string_view>

#include "shell/draw/font_desc.h"
#include "shell/draw/painter.h"

namespace zbx::classic {

// The look of the classic desktop, kept apart from what the widgets do.

inline constexpr int kBorder = 3;         // fixed window border
inline constexpr int kCaptionHeight = 18;
inline constexpr int kFrameTop = kBorder + kCaptionHeight + 1;
inline constexpr int kScrollArrow = 16;   // arrow button length and bar thickness

FontDesc CaptionFont();
FontDesc DialogFont();

void DrawRaised(Painter& p, Rect r);   // a button face edge (two lines each side)
void DrawSunken(Painter& p, Rect r);   // a field edge (list box)
void DrawEtched(Painter& p, Rect r);   // a group frame line
void DrawButton(Painter& p, Rect r, bool pressed, bool is_default);
// Caption text with an access-key underline under the letter after '&' ("&&" is a '&').
// Returns the width drawn.
int DrawMnemonicText(Painter& p, Point at, std::string_view caption, const FontDesc& font,
                     Color c);
Size MeasureMnemonicText(Painter& p, std::string_view caption, const FontDesc& font);
// Greyed text of a disabled widget: white shadow, then grey.
void DrawDisabledText(Painter& p, Point at, std::string_view caption, const FontDesc& font);

enum class Arrow { kLeft, kRight, kUp, kDown };
void DrawArrowButton(Painter& p, Rect r, Arrow arrow, bool pressed, bool enabled);
void DrawScrollTrack(Painter& p, Rect r, Rect pressed_part);

// The frame of a bordered window around outer (display coordinates). `painted` is a part of
// the inside that the caller paints over anyway (the client area under its canvas), left
// unfilled; empty fills the whole inside.
Rect CloseBoxRect(Rect outer);
Rect CaptionRect(Rect outer);
void DrawWindowFrame(Painter& p, Rect outer, std::string_view caption, bool active,
                     bool close_pressed, Rect painted = {});

enum class Icon { kNone, kStop, kExclamation, kInformation };
void DrawIcon(Painter& p, Point at, Icon icon);  // 32 x 32

}  // namespace zbx::classic
