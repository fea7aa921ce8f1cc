/*
 * Saves the caller's pixels as a PNG by wrapping them, uncopied, in a temporary SDL surface that
 * SDL_image encodes.
 */
#include "shell/backends/png/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zbx {

bool WritePngFile(const std::string& path, int width, int height, const uint32_t* pixels,
                  int pitch_pixels, std::string* error) {
  // SDL wants the pitch in bytes, so a row of 640 pixels gives 2560.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels), width, height, 32, pitch_pixels * 4, SDL_PIXELFORMAT_XRGB8888);
  if (surface == nullptr) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok && error) *error = IMG_GetError();
  // Frees only the wrapper; the pixels remain the caller's.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace zbx
