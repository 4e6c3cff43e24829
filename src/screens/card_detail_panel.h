// The description box of whatever a tile stands for: a card, a treasure, a shop tool or a
// power-release item. Its fixed texts are built in; each fill makes the panel visible, and a
// language change while it shows fills it again in the new language.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/ids.h"
#include "core/language.h"
#include "engine/object.h"

struct CardData;
struct GameContext;

class CardDetailPanel : public engine::Behaviour {
 public:
  using TextTable = std::array<std::array<std::string, 2>, 6>;

  explicit CardDetailPanel(const GameContext& context) : context_(context) {}

  /// Big picture (ui::Image), cost badge object and its number (ui::Text).
  engine::ObjectRef artwork;
  engine::ObjectRef costImage;
  engine::ObjectRef costLine;
  /// Name, type, stats and description lines (ui::Text each).
  engine::ObjectRef nameLine, typeLine, paramLine, descriptionLine;
  /// The numbers a player compares cards by, under the type line (ui::Text); optional.
  engine::ObjectRef statsLine;
  /// Pictures of the tools and power-release items.
  std::string lifeSprite = "tool.heal";
  std::string powerSprite = "release.power";
  std::string goldSprite = "release.gold";
  std::string upgradeSprite = "tool.upgrade";
  std::string deleteSprite = "tool.delete";
  /// This instance is the pop-up of the owned-treasure strip: the next press closes it.
  bool isTreasurePanelDetail = false;

  static const TextTable kTypeText;
  static const TextTable kShopText;
  static const TextTable kReleaseText;

  void update() override;

  void setCardId(CardId cardId);
  void setTreasureId(TreasureId treasureId);
  void setLifeDetail();
  void setUpgradeDetail();
  void setDeleteDetail();
  void setLifeDetailRuby();
  void setPowerDetailRuby();
  void setGoldDetailRuby();
  /// The two stat lines of a card: its HP and attack ("HP 30 · Attack 5 every 1.2 s"), then its
  /// reach, walk, units and whether it hits flyers; a magic card's power and radius.
  static std::array<std::string, 2> statLines(const CardData& card, Language language);
  /// Visible, cost badge hidden, type and stats lines empty; the rest keeps its content.
  void clearDetail();

  // What the panel shows (tests and the scene's own checks).
  std::string nameText() const;
  std::string typeText() const;
  std::string paramText() const;
  std::string statsText() const;
  std::string descriptionText() const;
  std::string picture() const;
  /// The cost badge's number, or empty while the badge is hidden.
  std::string costText() const;

 private:
  void fill(const std::string& name, const std::string& picture, const std::string& describe);
  const std::string& pick(const TextTable& table, size_t row) const;
  /// Notes how to fill the panel again, so a language change refills it in the new language.
  void remember(std::function<void()> fillAgain);
  const GameContext& context_;
  long shownFrame_ = -1;
  std::function<void()> fillAgain_;
  Language filledIn_ = Language::Japanese;
};
