// The shop between battles: three cards, up to three treasures and three tools (heal, upgrade
// a deck card, delete a deck card) for gold. The shop at stage 0 takes rubies and sells three
// run boosts instead of the tools. Tool prices rise with every purchase of the run
// (rules/prices.h).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/pointer_events.h"

struct GameContext;
class CardDetailPanel;
class DeckPanel;
struct CardData;
struct TreasureStruct;

class ShopPanelManager : public engine::Behaviour {
 public:
  explicit ShopPanelManager(GameContext& context) : context_(context) {}
  ~ShopPanelManager() override;
  /// Joins the engine's list of its kind (the compendium and a bot read its offers without a walk
  /// over every object).
  void onAttach() override;

  engine::ObjectRef cardDetailRoot;
  engine::Ref<CardDetailPanel> cardDetailPanel;
  engine::ObjectRef beforeSelectedObject;
  std::array<engine::ObjectRef, 3> unitPanels;
  std::vector<const CardData*> cardOffers;
  std::array<engine::ObjectRef, 3> treasurePanels;
  std::vector<const TreasureStruct*> treasureStructs;
  engine::ObjectRef lifePanel, upgradePanel, deletePanel;
  engine::ObjectRef upgradeImage, deleteImage;
  engine::Ref<DeckPanel> deckPanel;
  engine::ObjectRef confirmButton;
  std::string buySe = "buy";
  std::string upGradeSe = "upgrade";
  std::string lifeUpSe = "life_up";
  std::string deleteSe = "delete";
  engine::ObjectRef lifeTextObject, upgradeTextObject, deleteTextObject;
  /// Holds the shop keeper's TalkManager.
  engine::ObjectRef rabbitManager;
  engine::ObjectRef suspendButtonText;
  /// Shown while the suspension is chosen; scene.
  engine::ObjectRef suspendNote;
  std::string powerImage = "release.power";
  std::string goldImage = "release.gold";
  /// The RubyReadout of the ruby shop.
  engine::ObjectRef rubyUi;
  bool suspendChosen = false;

  /// The shop at stage 0, paid in rubies.
  static bool isRubyShop(const GameContext& context);
  bool isRubyShop() const { return isRubyShop(context_); }

  void start() override;
  void setToolPrice();
  int getToolPrice(int index) const;
  void onClickCardPanel(engine::ui::PointerEventData& eventData);
  void onClickCardPanel(engine::GameObject& tapped);
  void buy();
  void buySelected();
  /// Upgrades (deletes) deck card `i` and charges for it; false, and nothing changes, when the
  /// card cannot be upgraded (deleted) or the gold does not pay.
  bool buyUpgrade(int i);
  bool buyDelete(int i);
  /// The tile of offer `index`: 0-2 the cards, 3-5 the treasures, 6-8 the tools; null past them.
  engine::GameObject* offerTile(int index) const;
  /// The offer index of the selected tile, or -1.
  int selectedOffer() const;
  /// Whether offer `index` can be bought now (shown, paid for, within the limits).
  bool canBuyOffer(int index) const;
  /// Selects offer `index` and presses Buy, as the two taps would; false when it cannot be
  /// bought. The gold shop's upgrade and delete tools open the deck list to pick the card.
  bool buyOffer(int index);
  bool leaving() const { return leaving_; }
  void spendMoney(int val);
  void clickByeButton();
  void onClickSuspendButton();

  /// The money the shop takes: rubies at stage 0, else the run's gold.
  int moneyHeld() const;
  /// The price of the picked offer and whether it can be bought now.
  int selectedPrice() const { return price_; }
  bool canBuySelected() const;

 private:
  enum class Kind { None, Unit, Treasure, Life, Upgrade, Delete };
  struct Pick {
    Kind kind = Kind::None;
    int index = 0;
  };
  Pick locate(const engine::GameObject* panel) const;
  int priceOf(Pick pick) const;
  bool blocked(Pick pick) const;
  CardDetailPanel& detail();
  GameContext& context_;
  int price_ = 0;
  bool leaving_ = false;
  engine::Engine* listedIn_ = nullptr;
};
