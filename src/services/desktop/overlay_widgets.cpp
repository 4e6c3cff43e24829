/*
 * Creates the objects the desktop overlays are made of and connects their input to the game's
 * action layer. A button or the back key does not call its callback directly: it issues an action,
 * and the handler bound to that action runs the callback. The same result can therefore be reached
 * by issuing the action without a tap or key press. Object names form the default actions, so
 * renaming an object changes its action.
 */
#include "services/desktop/overlay_widgets.h"

#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "play/action_layer.h"
#include "services/platform_services.h"

namespace services::desktop {

using engine::Vec2;

engine::GameObject& makeOverlay(engine::Engine& engine, const std::string& name,
                                engine::Color backdrop) {
  auto& root = engine.createObject(name);
  root.addBehaviour<engine::ui::Canvas>().sortingOrder = kOverlaySortingOrder;
  // Created before the caller adds anything, so the backdrop is the root's first child.
  auto& shade = engine.createObject("Backdrop", &root);
  engine::ui::fillRect(shade);
  // A plain image catches every touch, so nothing behind the overlay reacts.
  shade.addBehaviour<engine::ui::Image>().setColor(backdrop);
  return root;
}

engine::GameObject& makePanel(engine::GameObject& parent, const std::string& name, Vec2 position,
                              Vec2 size, engine::Color color) {
  auto& panel = parent.engine().createObject(name, &parent);
  engine::ui::placeRect(panel, {0.5f, 0.5f}, position, size);
  auto& image = panel.addBehaviour<engine::ui::Image>();
  image.setColor(color);
  image.cornerRadius = 36;
  return panel;
}

engine::ui::Text& makeLabel(engine::GameObject& parent, const std::string& name,
                            const std::string& text, Vec2 position, Vec2 size, float fontSize,
                            engine::Color color) {
  auto& object = parent.engine().createObject(name, &parent);
  engine::ui::placeRect(object, {0.5f, 0.5f}, position, size);
  auto& label = object.addBehaviour<engine::ui::Text>();
  label.setText(text);
  label.fontSize = fontSize;
  // Lets longer text, such as another language's wording, fit the given box; fontSize is then the
  // largest size used.
  label.shrinkToFit = true;
  label.setColor(color);
  return label;
}

engine::ui::Button& makeButton(engine::GameObject& parent, const std::string& name,
                               const std::string& label, Vec2 position, Vec2 size,
                               engine::Color color, std::function<void()> onClick,
                               std::optional<play::Action> action) {
  auto& object = makePanel(parent, name, position, size, color);
  auto& button = object.addBehaviour<engine::ui::Button>();
  // For example, a button "Close" placed directly on the root "BoardScreen" gets the press
  // "BoardScreen/Close".
  play::actionLayer(parent.engine())
      .bindButton(button, action ? *action : play::Press{parent.name() + "/" + name},
                  std::move(onClick));
  // Leaves a margin of 20 units at the sides and 10 above and below: a 560 by 150 button gets a
  // 520 by 130 label.
  auto& text = makeLabel(object, "Label", label, {0, 0}, size - Vec2{40, 20}, 56, palette::kLight);
  text.bold = true;
  return button;
}

void onBack(engine::GameObject& owner, std::function<void()> fn,
            std::optional<play::Action> action) {
  // Copied into the lambdas below, since they run long after this function has returned.
  const play::Action back = action ? *action : play::Press{owner.name() + "/Back"};
  play::ActionLayer& layer = play::actionLayer(owner.engine());
  layer.addHandler(
      back.index(), owner,
      [back, fn = std::move(fn)](const play::Action& asked) {
        // The handler is registered under the action's index alone, so the full value is compared
        // and other actions are declined.
        if (asked != back) return false;
        fn();
        return true;
      },
      [back](std::vector<play::Action>& out) { out.push_back(back); });
  // The key is optional: without an input system the handler above still answers the issued
  // action. The listener holds the layer by reference, so the layer must outlive it.
  if (auto* input = owner.engine().getSystem<engine::Input>())
    input->addBackListener(owner, [&layer, back] { layer.issue(back); });
}

const std::string& localized(engine::Engine& engine, const std::array<std::string, 2>& pair) {
  return pick(platform(engine).language, pair);
}

}  // namespace services::desktop
