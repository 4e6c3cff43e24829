/*
 * Draws one icon per owned treasure and opens the description of the one pressed. Slot i of the
 * icon list stands for the i-th treasure of the run, both when drawing and when a press is turned
 * back into a treasure id. After the first draw, each update compares the owned count with the
 * shown one and redraws only when they differ.
 */
#include "screens/treasure_panel.h"

#include <algorithm>

#include "core/game_context.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "presentation/localized_text.h"
#include "screens/card_detail_panel.h"
#include "screens/screen_sound.h"
#include "screens/selectable_panel.h"

void TreasurePanel::start() {
  if (!emptyNotice && saysWhenEmpty) {
    engine::ui::Text& t = keepWords(
        engine::ui::createText(gameObject(), "NoTreasures", "", 56, engine::ui::anchor::kCenter,
                               {0, 200}, {1000, 140}, engine::Color::white()),
        context_.words(kEmptyText));
    t.shrinkToFit = true;
    emptyNotice = t.gameObject();
  }
  showTreasures();
  shownCount = static_cast<int>(context_.run.treasures().size());
}

void TreasurePanel::update() {
  int owned = static_cast<int>(context_.run.treasures().size());
  // Only the count is compared, so a change that keeps it equal needs its own call of
  // showTreasures.
  if (owned == shownCount) return;
  showTreasures();
  shownCount = owned;
}

void TreasurePanel::showTreasures() {
  const auto& owned = context_.run.treasures();
  if (auto* notice = emptyNotice.get()) notice->setActive(owned.empty());
  for (size_t i = 0; i < treasureIcons.size(); ++i) {
    auto* icon = treasureIcons[i].get();
    if (!icon) continue;
    // A continue restores a shorter list: icons past its end go away again.
    icon->setActive(i < owned.size());
    // With 5 icons and 3 treasures, slots 3 and 4 are hidden and must not index the owned list.
    if (i >= owned.size()) continue;
    const TreasureStruct* t = context_.treasures().getTreasureStruct(owned[i]);
    if (!t) continue;
    // An icon is a bare picture, or a tile whose own picture shows the treasure.
    if (auto* tile = icon->getBehaviour<SelectablePanel>()) {
      tile->setSprite(t->sprite);
    } else if (auto* image = icon->getBehaviour<engine::ui::Image>()) {
      image->setPicture(t->sprite);
    }
  }
}

void TreasurePanel::clickTreasurePanelChild(engine::ui::PointerEventData& eventData) {
  if (auto* icon = eventData.pointerPress.get()) clickTreasurePanelChild(*icon);
}

void TreasurePanel::clickTreasurePanelChild(const engine::GameObject& icon) {
  screen_sound::playSelect(engine());
  auto it = std::find_if(treasureIcons.begin(), treasureIcons.end(),
                         [&](const engine::ObjectRef& r) { return r.get() == &icon; });
  // For an unknown icon this equals the number of icons, which the end test below turns away
  // before the index is used.
  size_t i = static_cast<size_t>(it - treasureIcons.begin());
  const auto& owned = context_.run.treasures();
  if (it == treasureIcons.end() || i >= owned.size()) return;
  auto* detail =
      treasureDetailPanel ? treasureDetailPanel->getBehaviour<CardDetailPanel>() : nullptr;
  if (detail) detail->setTreasureId(owned[i]);
}
