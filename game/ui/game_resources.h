#pragma once

namespace zbx {

// Program bitmaps (resource type BITMAP) of the game. 16 and 17 are the program's own; the
// form pictures carry numbers from 100 on so that the installed program is self-contained.
namespace pictures {
inline constexpr int kButtonFaces = 16;    // 192 x 26: grade faces, lit lamp, marble
inline constexpr int kPanelGradient = 17;  // 10 x 380: white to grey
inline constexpr int kOpeningTile = 100;   // 100 x 100 background of the opening screen
inline constexpr int kGradeEmblems = 101;  // 192 x 384: 64 x 64 per grade and look
inline constexpr int kSaucerMask = 102;    // 60 x 50, AND
inline constexpr int kSaucerImage = 103;   // 60 x 50, XOR
inline constexpr int kLockedPointer = 104;  // 32 x 32 pointer, magenta transparent
inline constexpr int kAboutIcon = 105;     // 32 x 32
inline constexpr int kNameInputTile = 106;  // 100 x 100 background of the new player screen
inline constexpr int kSelectTile = 107;    // 60 x 60 background of player and stage select
inline constexpr int kHelpButton = 108;    // 100 x 45 help button of the new player screen
inline constexpr int kNamePlate = 109;     // 126 x 40 name plate of the play screen
inline constexpr int kPlayPanel = 110;     // 10 x 380 side panel texture of the play screen
}  // namespace pictures

// Links the resources in (call from anywhere; it keeps the library from being dropped).
bool GameResourcesLinked();

}  // namespace zbx
