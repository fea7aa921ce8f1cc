#include "game/players/screens/form_pictures.h"

#include "game/players/standin/game_standin.h"
#include "game/shell/resources/resources.h"

namespace zbx {

Surface FormPicture(FormPictureId id) {
  auto bytes = FindResource(kFormPictureResource, id);
  return bytes ? DecodeBmp(*bytes) : Surface();
}

Surface PanelBasePicture() { return ResourceBitmap(17); }

}  // namespace zbx
