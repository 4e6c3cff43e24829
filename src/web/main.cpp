// The game in a web page: the same Game as on the desktop, stepped by the browser's frame
// callback instead of a blocking loop. The page (web/shell.html) mounts the profile folder
// from the browser's persistent storage before this runs and syncs it back after commits.
#include <emscripten.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/game.h"
#include "app/options.h"
#include "battle/hand.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/save_data.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/platform/frontend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/phrase_breaks.h"
#include "engine/ui/rect_transform.h"

namespace {

extern "C" void velmora_keep_audio_helpers();  // web/library.js

// Where the page puts things: the shipped files and the caches baked at build time are
// preloaded; the profile's folder is the one web/index.html keeps in the browser's storage.
constexpr const char* kGameRoot = "/velmora";
constexpr const char* kProfileHome = "/profile";
constexpr const char* kCacheHome = "/cache";
constexpr const char* kStateHome = "/state";

struct WebGame {
  std::unique_ptr<app::Game> game;
  std::unique_ptr<engine::platform::Window> window;
  double lastSeconds = 0;
  std::uint64_t storeStamp = 0;
  /// The page was hidden during a run, which was stored as suspended in case the page never
  /// comes back.
  bool keptOnHide = false;
};

// The profile file's size and change time: when it moves, a commit happened and the page
// copies the folder to persistent storage.
std::uint64_t stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size) * 1000003u +
         static_cast<std::uint64_t>(st.st_mtime);
}

void persistIfChanged(WebGame& web) {
  std::uint64_t stamp = stampOf(web.game->dataDir() + "/velmora.sqlite3") ^
                        stampOf(web.game->dataDir() + "/velmora.sqlite3-journal");
  if (stamp == web.storeStamp) return;
  web.storeStamp = stamp;
  EM_ASM(if (Module.velmoraPersist) Module.velmoraPersist(););
}

// The page's one game, for the test bridge below.
WebGame* gWeb = nullptr;

std::string escapeJson(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

void frame(void* arg) {
  auto& web = *static_cast<WebGame*>(arg);
  engine::Engine& engine = web.game->engine();
  engine::platform::Frontend& frontend = web.game->frontend();
  web.window->pollEvents(frontend.input(), frontend.screen());
  web.window->updateScreen(frontend.screen());
  double now = emscripten_get_now() / 1000.0;
  double seconds = web.lastSeconds > 0 ? now - web.lastSeconds : 1.0 / 60;
  web.lastSeconds = now;
  engine.advance(seconds);
  frontend.render();
  frontend.present();
  persistIfChanged(web);
}

// A card whose drop puts units on the field (a spell or a tool does not).
bool summons(const CardData& card) {
  return card.cardType != CardData::CardType::Magic && card.unitNum > 0;
}

}  // namespace

// A narrow bridge for the page's own tests (make web-test): what is shown, where its buttons
// are, and the stored profile. Returned strings stay valid until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* velmora_scene() {
  static std::string scene;
  scene = gWeb && gWeb->game ? gWeb->game->engine().activeScene() : "";
  return scene.c_str();
}

EMSCRIPTEN_KEEPALIVE long velmora_frames() {
  return gWeb && gWeb->game ? gWeb->game->engine().time().frameCount : 0;
}

/// The shown, pressable buttons as JSON: name and rectangle in fractions of the canvas, from
/// its top-left corner.
EMSCRIPTEN_KEEPALIVE const char* velmora_buttons() {
  static std::string json;
  json = "[";
  if (gWeb && gWeb->game) {
    engine::Engine& engine = gWeb->game->engine();
    const auto& screen = gWeb->game->frontend().screen();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    for (auto* button : engine.findBehaviours<engine::ui::Button>()) {
      engine::GameObject& o = button->gameObject();
      auto* rect = o.getBehaviour<engine::ui::RectTransform>();
      if (!button->interactable || !button->enabled() || !o.activeInHierarchy() || !rect) continue;
      engine::Rect r = rect->screenRect();
      if (json.size() > 1) json += ",";
      json += "{\"name\":\"" + escapeJson(o.name()) + "\",\"x\":" + std::to_string(r.x / w) +
              ",\"y\":" + std::to_string(1 - (r.y + r.h) / h) +
              ",\"w\":" + std::to_string(r.w / w) + ",\"h\":" + std::to_string(r.h / h) + "}";
    }
  }
  json += "]";
  return json.c_str();
}

/// The battle as JSON: the hero's energy, the friendly units on the field (the hero not
/// counted) and the cards of the hand with their rectangles as velmora_buttons gives them.
EMSCRIPTEN_KEEPALIVE const char* velmora_battle() {
  static std::string json;
  json = "{}";
  if (!gWeb || !gWeb->game) return json.c_str();
  engine::Engine& engine = gWeb->game->engine();
  const auto& screen = gWeb->game->frontend().screen();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  PlayerUnit* hero = nullptr;
  int friends = 0;
  for (auto* unit : engine.allListed<Unit>()) {
    if (auto* player = dynamic_cast<PlayerUnit*>(unit))
      hero = player;
    else if (unit->isFriend && unit->getHp() > 0)
      ++friends;
  }
  std::string cards;
  for (auto* hand : engine.findBehaviours<Hand>()) {
    auto* rect = hand->slotRect.get();
    if (!rect || !hand->gameObject().activeInHierarchy() || !hand->cardData) continue;
    engine::Rect r = rect->screenRect();
    if (!cards.empty()) cards += ",";
    cards += "{\"slot\":" + std::to_string(hand->slot) +
             ",\"cost\":" + std::to_string(hand->cardData->cost) +
             ",\"affordable\":" + (hand->affordable() ? "true" : "false") +
             ",\"summons\":" + (summons(*hand->cardData) ? "true" : "false") +
             ",\"x\":" + std::to_string(r.x / w) + ",\"y\":" + std::to_string(1 - (r.y + r.h) / h) +
             ",\"w\":" + std::to_string(r.w / w) + ",\"h\":" + std::to_string(r.h / h) + "}";
  }
  json = "{\"energy\":" + std::to_string(hero ? hero->getEnergy() : 0.f) +
         ",\"friends\":" + std::to_string(friends) + ",\"hand\":[" + cards + "]}";
  return json.c_str();
}

/// A finger on the canvas, from the page's pointer events (web/index.html): `kind` 0 down,
/// 1 move, 2 up, 3 cancelled; x and y in fractions of the canvas from its top-left corner.
/// The page feeds fingers this way rather than through SDL's touch events: in Chromium a
/// touch's moves often never reached SDL's touch listeners (the press and the lift did), so a
/// card never left the hand while taps and the sliders worked.
EMSCRIPTEN_KEEPALIVE void velmora_touch(int kind, double x, double y) {
  if (!gWeb || !gWeb->game) return;
  engine::Input& input = gWeb->game->frontend().input();
  const auto& screen = gWeb->game->frontend().screen();
  const engine::Vec2 at{static_cast<float>(x * screen.width()),
                        static_cast<float>((1 - y) * screen.height())};
  if (kind == 0) input.press(at);
  if (kind == 1) input.move(at);
  if (kind == 2) input.release(at);
  if (kind == 3) input.release();
}

/// Where a line of `text` may break, as the page's text layout sees it (the phrase table the
/// build made from ICU): byte offsets joined by commas.
EMSCRIPTEN_KEEPALIVE const char* velmora_phrase_breaks(const char* text) {
  static std::string joined;
  joined.clear();
  for (std::size_t at : engine::ui::phraseBreaks(text ? text : "")) {
    joined += (joined.empty() ? "" : ",") + std::to_string(at);
  }
  return joined.c_str();
}

/// "ja" or "en": the language the game speaks.
EMSCRIPTEN_KEEPALIVE const char* velmora_language() {
  if (!gWeb || !gWeb->game) return "";
  return gWeb->game->context().language == Language::Japanese ? "ja" : "en";
}

/// The page is hidden or going away (another tab, the phone's home button, the tab closed): a
/// run in progress is stored as suspended, as closing the desktop window does, and the page
/// copies the profile to its storage. 1 when a run was kept.
EMSCRIPTEN_KEEPALIVE int velmora_page_hidden() {
  if (!gWeb || !gWeb->game) return 0;
  if (gWeb->game->keepRunOnClose()) gWeb->keptOnHide = true;
  persistIfChanged(*gWeb);
  return gWeb->keptOnHide ? 1 : 0;
}

/// The page shows again: the run goes on where it was, so what the hide stored for it goes.
EMSCRIPTEN_KEEPALIVE void velmora_page_shown() {
  if (!gWeb || !gWeb->game || !std::exchange(gWeb->keptOnHide, false)) return;
  SaveData(gWeb->game->store()).resetSuspendData();
  persistIfChanged(*gWeb);
}

EMSCRIPTEN_KEEPALIVE const char* velmora_profile() {
  static std::string text;
  text = gWeb && gWeb->game ? gWeb->game->store().getString(SaveData::kKeySaveData) : "";
  return text.c_str();
}
}

int main(int argc, char** argv) {
  velmora_keep_audio_helpers();
  setenv("VELMORA_ROOT", kGameRoot, 1);
  setenv("XDG_DATA_HOME", kProfileHome, 1);
  setenv("XDG_CACHE_HOME", kCacheHome, 1);
  setenv("XDG_STATE_HOME", kStateHome, 1);
  app::Options options;
  try {
    options = app::parseOptions({argv + 1, argv + argc});
  } catch (const app::UsageError& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 2;
  }
  // Lives for the page's lifetime: the browser calls frame() until the tab closes.
  auto* web = new WebGame;
  gWeb = web;
  try {
    web->game = std::make_unique<app::Game>(options);
    web->window = std::make_unique<engine::platform::Window>("Velmora");
    auto renderer = engine::platform::SdlRenderer::forWindow(web->window->sdl(), true);
    web->window->setRenderer(renderer->sdl());
    web->game->frontend().useRenderer(std::move(renderer));
    web->window->updateScreen(web->game->frontend().screen());
    // Fingers come from the page (velmora_touch); SDL's own would be a second copy.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP})
      SDL_EventState(type, SDL_IGNORE);
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    EM_ASM(
        {
          if (Module.velmoraFailed) Module.velmoraFailed(UTF8ToString($0));
        },
        e.what());
    return 1;
  }
  EM_ASM(if (Module.velmoraStarted) Module.velmoraStarted(););
  emscripten_set_main_loop_arg(frame, web, 0, true);
  return 0;
}
