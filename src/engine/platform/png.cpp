/*
 * Moves pictures between Bitmap memory and image files through SDL surfaces: saving throws on
 * failure, loading answers with an empty bitmap.
 */
#include "engine/platform/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/platform/ttf_text.h"

namespace engine::platform {

void savePng(const Bitmap& b, const std::string& path) {
  if (b.empty())
    throw std::runtime_error("nothing to write to \"" + path + "\": the picture is empty");
  // The surface borrows the bitmap's pixels without copying them, and saving only reads them, so
  // the const can be cast away.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(b.pixels.data()), b.width,
                                         b.height, 32, b.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) throw std::runtime_error(std::string("cannot wrap the picture: ") + SDL_GetError());
  int rc = IMG_SavePNG(s, path.c_str());
  // Freed before rc is tested, so the throw leaks nothing.
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write \"" + path + "\": " + IMG_GetError());
}

Bitmap loadPng(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return {};
  Bitmap b = bitmapFromSurface(s);
  SDL_FreeSurface(s);
  return b;
}

}  // namespace engine::platform
