/*
 * Both addSceneBasics overloads end in addBasics, which creates the shared objects and returns the
 * effect player to the scene's builder. The fade panel and the effect player are also left in the
 * engine's ScenePlayers, so code that never sees the return value can still reach them. A builder
 * therefore calls this before it makes its own content.
 */
#include "scenes/scene_view.h"

#include <memory>
#include <stdexcept>

#include "core/game_context.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"
#include "presentation/bgm_manager.h"
#include "presentation/camera_size_updater.h"
#include "presentation/fade_panel.h"
#include "presentation/localize.h"
#include "presentation/safe_area_canvas.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"

namespace ui = engine::ui;
using engine::Color;

namespace scenes {

namespace {

// The returned reference belongs to a behaviour on the "SeManager" object, so it must not be used
// after that object is gone.
SeManager& addBasics(engine::Engine& engine, const RunState& run, Language language,
                     const std::string& labelJp, const std::string& labelEn) {
  addMainCamera(engine);
  addFadePanel(engine, language, labelJp, labelEn);

  auto& bgm = engine.createObject("BgmManager");
  bgm.addBehaviour<BgmManager>(run);

  auto& se = engine.createObject("SeManager");
  auto& effects = se.addBehaviour<SeManager>();
  // Handed to the engine for the screens, talks and flow this scene builds next.
  ScenePlayers::of(engine).effects = &effects;
  return effects;
}

}  // namespace

engine::GameObject& addMainCamera(engine::Engine& engine) {
  auto& o = engine.createObject("Main Camera");
  o.addBehaviour<engine::Camera>().background = Color::hex(0x141022);
  o.addBehaviour<CameraSizeUpdater>();
  return o;
}

engine::GameObject& addFadePanel(engine::Engine& engine, Language language,
                                 const std::string& labelJp, const std::string& labelEn) {
  // In front of every other canvas; while shown the cover takes every touch.
  auto& canvas = ui::createCanvas(engine, "FadeCanvas", 10000);
  // The FadePanel behaviour sits on this parent, while the cover and the caption are its children.
  // A scene can thus switch the children off to open uncovered and leave the behaviour's own
  // object active.
  auto& fade = engine.createObject("FadePanel", &canvas);
  ui::fillRect(fade);
  auto& cover = engine.createObject("FadeCover", &fade);
  ui::fillRect(cover, -4);
  auto& image = cover.addBehaviour<ui::Image>();
  image.setColor(Color::hex(0x0E0A1F));
  auto& label = engine.createObject("FadeLabel", &fade);
  ui::placeRect(label, ui::anchor::kCenter, {0, 0}, {1100, 240});
  auto& text = label.addBehaviour<ui::Text>();
  text.fontSize = 96;
  text.bold = true;
  text.setColor(Color::hex(0xFFE9B8));
  text.shadowOffset = {0, -6};
  text.shadowColor = Color::hex(0x000000, 0.6f);
  text.shrinkToFit = true;
  auto& localize = label.addBehaviour<Localize>(language);
  localize.mTextJp = labelJp;
  localize.mTextEn = labelEn;
  // Called once both texts are in place, so the caption is set for `language` from the start.
  localize.setLanguageUi();
  auto& panel = fade.addBehaviour<FadePanel>();
  panel.fadePanel = cover;
  panel.caption = label;
  ScenePlayers::of(engine).fade = &panel;
  return fade;
}

// With two empty labels the caption object still exists, but it has no words to show.
SceneBasics addSceneBasics(engine::Engine& engine, GameContext& context) {
  return addSceneBasics(engine, context, "", "");
}

SceneBasics addSceneBasics(engine::Engine& engine, GameContext& context, const std::string& labelJp,
                           const std::string& labelEn) {
  return {addBasics(engine, context.run, context.language, labelJp, labelEn)};
}

}  // namespace scenes
