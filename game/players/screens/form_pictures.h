#pragma once

#include <string_view>

#include "game/shell/draw/surface.h"

namespace zbx {

// The pictures the player screens carry, decoded from the program's resources.
inline constexpr std::string_view kFormPictureResource = "FORM_PICTURE";
enum FormPictureId {
  kSelectTilePicture = 201,     // 60 x 60 tile of the player and stage select screens
  kNameInputTilePicture = 202,  // 100 x 100 tile of the new-player screen
  kHelpButtonPicture = 203,     // 100 x 45 help button of the new-player screen
};

Surface FormPicture(FormPictureId id);
// Resource bitmap 17: the 10 x 380 panel gradient.
Surface PanelBasePicture();

}  // namespace zbx
