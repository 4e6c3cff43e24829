// The strip of icons of the treasures owned in this run; a tap on an icon opens that
// treasure's description, which the next press closes. Refreshes itself when the count changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/pointer_events.h"

struct GameContext;

class TreasurePanel : public engine::Behaviour {
 public:
  explicit TreasurePanel(const GameContext& context) : context_(context) {}

  /// Icon objects left to right (a ui::Image or a SelectablePanel tile), hidden until used.
  std::vector<engine::ObjectRef> treasureIcons;
  /// Holds a CardDetailPanel with isTreasurePanelDetail set.
  engine::ObjectRef treasureDetailPanel;
  /// Owned treasures at the last refresh.
  int shownCount = 0;
  /// A ui::Text shown while nothing is owned; made under this object at start when unset and
  /// `saysWhenEmpty` (a list the player opens says so; a strip read at a glance stays blank).
  engine::ObjectRef emptyNotice;
  bool saysWhenEmpty = true;
  static inline const std::array<std::string, 2> kEmptyText = {"まだ宝物はありません",
                                                               "No treasures yet"};

  void start() override;
  void update() override;
  void showTreasures();
  void clickTreasurePanelChild(engine::ui::PointerEventData& eventData);
  /// The same for a known icon (the pressed object of the event).
  void clickTreasurePanelChild(const engine::GameObject& icon);

 private:
  const GameContext& context_;
};
