// The full-screen list of the deck's cards, in the battle and the shop. Opened from the deck
// icon it is a viewer and pauses game time; the shop also opens it to pick the card its
// upgrade or delete tool acts on.
#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/ui/pointer_events.h"

struct GameContext;
class CardDetailPanel;

class DeckPanel : public engine::Behaviour {
 public:
  /// Grey of a card that cannot be upgraded.
  static constexpr engine::Color kNoUpgradeTint{0.5f, 0.5f, 0.5f, 1};

  explicit DeckPanel(GameContext& context) : context_(context) {}

  engine::ObjectRef cardDetailRoot;
  engine::Ref<CardDetailPanel> cardDetailPanel;
  /// Shows the upgraded form beside the picked card (shop).
  engine::ObjectRef upgradeCardDetailRoot;
  bool isUpgradeMode = false;
  /// The scrolling grid (may be absent).
  engine::ObjectRef scrollView;
  /// One SelectablePanel per deck position, at least 30.
  std::vector<engine::ObjectRef> selectablePanels;
  /// Shop only; may be absent.
  engine::ObjectRef deleteButtonObject;
  engine::ObjectRef upgradeButtonObject;
  engine::ObjectRef upgradeArrow;
  /// What the shop's delete and upgrade buttons do with the picked deck index (shop only).
  std::function<void(int)> deleteCard;
  std::function<void(int)> upgradeCard;
  engine::ObjectRef beforeSelectedObject;
  int beforeSelectedObjectIndex = -1;

  void start() override;

  bool isOpen() const { return gameObject().activeSelf(); }
  /// The deck icon: opens the viewer (game time stops) or closes the list.
  void clickDeckUi();
  void activateDeckPanel();
  void onClickCardPanel(engine::ui::PointerEventData& eventData);
  void onClickCardPanel(engine::GameObject& tapped);
  void clickBuyButtonDelete();
  void clickBuyButtonUpgrade();
  void clickDeleteButton();
  void clickUpgradeButton();
  void clickCloseButton();
  /// Closes the list and lifts the pause it made.
  void close();

 private:
  GameContext& context_;
  bool pausedByMe_ = false;
};
