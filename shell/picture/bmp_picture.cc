/*
 * Finds a bitmap resource by number and decodes it, falling back to an empty Surface when either
 * step fails.
 */
#include "shell/picture/bmp_picture.h"

#include "shell/draw/bmp_decode.h"
#include "shell/resources/resources.h"

namespace zbx {

Surface LoadResourcePicture(int id) {
  const auto bytes = FindResource(kBitmapResource, id);
  if (!bytes) return {};
  return DecodeBmp(*bytes).value_or(Surface());
}

}  // namespace zbx
