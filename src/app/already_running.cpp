#include "app/already_running.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "core/language.h"
#include "engine/device.h"
#include "engine/folder_lock.h"
#include "engine/log.h"

namespace app {

void tellAlreadyRunning(const Options& options, const std::string& dataFolder,
                        const std::string& detail) {
  engine::logError(detail);
  if (!options.headless) {
    const Language language =
        languageFromCode(options.lang.empty() ? engine::device::systemLanguage() : options.lang);
    const std::string text =
        language == Language::Japanese
            ? "Velmoraはすでに起動しています。\nOKを押すと、そのウィンドウに戻ります。\n\n"
              "Velmora is already running."
            : "Velmora is already running.\nPress OK to go back to its window.";
    // The box's words are UTF-8: X draws them in the user's character set, or in UTF-8 when
    // that is something else. X's own fonts often lack Japanese, so the Japanese box says it in
    // English too.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    // The game is asked to come forward once this box is gone, or it would hide the box.
    // Without a display there is nobody to show it to; the log and stderr have said it.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Velmora", text.c_str(), nullptr) != 0)
      engine::logInfo(std::string("no message box: ") + SDL_GetError());
  }
  if (engine::FolderLock::askToShow(dataFolder))
    engine::logInfo("asked the running game to show its window");
}

}  // namespace app
