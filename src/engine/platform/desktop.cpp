#include "engine/platform/desktop.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side. The share sheet and a download need the tap that asked for them to be
// recent, which it is: the game handles a tap in the next frame.
// NOLINTBEGIN: JavaScript bodies, named for the page
// clang-format off
EM_JS(int, velmora_share, (const char* text, const char* path), {
  if (!navigator.share) return 0;
  const data = {text: UTF8ToString(text)};
  try {
    const file = new File([FS.readFile(UTF8ToString(path))], 'velmora.png', {type: 'image/png'});
    if (navigator.canShare && navigator.canShare({files: [file]})) data.files = [file];
  } catch (e) {
  }
  navigator.share(data).catch(function() {});
  return 1;
});

EM_JS(int, velmora_download, (const char* path), {
  try {
    const name = UTF8ToString(path).split('/').pop();
    const url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))]));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, velmora_copy, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
  return 1;
});
// clang-format on
// NOLINTEND
#endif

namespace engine::platform {

bool openUrl(const std::string& url, std::string* error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

#ifdef __EMSCRIPTEN__
// SDL keeps a clipboard of its own in a browser; the page's is the player's.
bool setClipboardText(const std::string& text) { return velmora_copy(text.c_str()) != 0; }
bool shareWithSystem(const std::string& text, const std::string& imagePath) {
  return velmora_share(text.c_str(), imagePath.c_str()) != 0;
}
bool offerDownload(const std::string& path) { return velmora_download(path.c_str()) != 0; }
#else
bool setClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }
bool shareWithSystem(const std::string&, const std::string&) { return false; }
bool offerDownload(const std::string&) { return false; }
#endif

}  // namespace engine::platform
