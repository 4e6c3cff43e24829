// The power-release screen: ten tiers of six items (max HP, hero power, starting gold and three
// treasure unlocks), bought with rubies for good. Tier k opens once tier k - 1 is complete.
#pragma once

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "core/ids.h"
#include "core/save_data.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"
#include "rules/prices.h"

struct GameContext;
class CardDetailPanel;

class RubyPanel : public engine::Behaviour {
 public:
  static constexpr int kTiers = rules::kReleaseTiers;
  /// The price of an item that is released already: never affordable.
  static constexpr int kReleasedPrice = INT_MAX;

  explicit RubyPanel(GameContext& context) : context_(context) {}

  engine::ObjectRef cardDetailRoot;
  engine::Ref<CardDetailPanel> cardDetailPanel;
  /// The life, power and gold item of each tier; SelectablePanel tiles, hidden until open.
  std::array<engine::ObjectRef, kTiers> lifePanel, powerPanel, goldPanel;
  engine::ObjectRef beforeSelectedObject;
  /// Treasure unlock tiles; tile a belongs to tier a / 3.
  std::array<engine::ObjectRef, 3 * kTiers> treasurePanels;
  std::vector<const struct TreasureStruct*> treasureStructs;
  static const std::array<TreasureId, 3 * kTiers> kReleasableTreasures;
  /// ui::Button that buys the picked item.
  engine::ObjectRef confirmButton;
  engine::ObjectRef confirmButtonText;
  std::string buySe = "buy";
  /// The RubyReadout counter of this screen.
  engine::ObjectRef rubyUi;
  static inline const std::array<std::string, 2> kEnableText = {"有効", "Enable"};

  void start() override;
  /// Relabels every open tile and shows the tiles of the open tiers.
  void refresh();
  void clickSwitchActivatePanel();
  void clickCardPanel(engine::ui::PointerEventData& eventData);
  void clickCardPanel(engine::GameObject& tapped);
  void buy();
  /// The tile of item `item` (0-5) of tier `tier`, or null.
  engine::GameObject* itemTile(int tier, int item) const;
  /// Selects the item and releases it, as the tap on its tile and on Release would; false when
  /// it is not shown, already released or the rubies do not pay.
  bool buyRelease(int tier, int item);
  /// Whether buyRelease would buy it now.
  bool canBuyRelease(int tier, int item) const;
  /// The tier and item of the selected tile; false when none is.
  bool selectedItem(int& tier, int& item) const;
  void buySelected();

  /// The price of the picked item (kReleasedPrice when released or nothing is picked).
  int selectedPrice() const { return selectedPrice_; }

 private:
  enum class Kind { None, Treasure, Life, Power, Gold };
  struct Pick {
    Kind kind = Kind::None;
    int index = 0;
  };
  Pick locate(const engine::GameObject& tile) const;
  int priceOf(Pick pick) const;
  void setConfirm(bool interactable);
  GameContext& context_;
  bool refreshed_ = false;
  bool wired_ = false;
  int selectedPrice_ = kReleasedPrice;
};
