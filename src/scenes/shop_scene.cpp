#include "scenes/shop_scene.h"

#include "core/game_context.h"
#include "dialogue/talk_manager.h"
#include "dialogue/talk_scene.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "scenes/scene_view.h"
#include "screens/shop_screen.h"

namespace scenes {

namespace {

namespace ui = engine::ui;

/// Keeps the shop keeper, a figure of the world, at one point of the canvas counted from its
/// top-left corner, where the shop's rows are counted from: on a taller or wider screen the
/// camera's world would otherwise move it into the row captions.
class PinnedToCanvas : public engine::Behaviour {
 public:
  PinnedToCanvas(engine::Ref<ui::Canvas> canvas, engine::Vec2 fromTopLeft,
                 engine::Ref<TalkManager> keeper)
      : canvas_(canvas), fromTopLeft_(fromTopLeft), keeper_(keeper) {}
  void update() override {
    auto* screen = engine().getSystem<engine::Screen>();
    auto* camera = engine::Camera::main(engine());
    if (!screen || !camera || !canvas_) return;
    if (screen->width() == width_ && screen->height() == height_) return;
    width_ = screen->width();
    height_ = screen->height();
    const engine::Vec2 offset = canvas_->canvasToScreen(fromTopLeft_);
    const engine::Vec3 at =
        camera->screenToWorld({offset.x, static_cast<float>(height_) - offset.y});
    gameObject().setPosition({at.x, at.y, gameObject().position().z});
    // The talk walks the keeper back to its rest between lines: the rest moves with it.
    if (keeper_) keeper_->defaultPos = gameObject().position();
  }

 private:
  engine::Ref<ui::Canvas> canvas_;
  engine::Vec2 fromTopLeft_;
  engine::Ref<TalkManager> keeper_;
  int width_ = 0, height_ = 0;
};

}  // namespace

void buildShopScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ショップ", "Shop");
  // The backdrop stands in the world, behind the shop keeper.
  auto& back = engine.createObject("Background");
  auto& backdrop = back.addBehaviour<engine::Sprite>();
  backdrop.picture = "bg.field2";
  backdrop.sortingOrder = -1000;
  backdrop.size = {12.8f * 1.5f, 19.2f * 1.5f};

  TalkManager& keeper = buildTalkObjects(engine, context, shopTalkLayout());
  buildShopScreen(engine, context, &keeper);
  if (auto* figure = keeper.character.get()) {
    if (auto* talkCanvas = engine.find("TalkCanvas")) {
      // Where the layout's reference screen shows the keeper: beside the bubble.
      figure->addBehaviour<PinnedToCanvas>(talkCanvas->getBehaviour<ui::Canvas>(),
                                           engine::Vec2{165, 330}, &keeper);
    }
  }
}

}  // namespace scenes
