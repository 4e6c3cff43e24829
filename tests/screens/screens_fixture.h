// A small world for the between-stage screens: an engine with the four scene names registered
// as bare scenes (fade, music, effects), a game context over a small card and treasure catalog,
// and builders for the tiles, labels and buttons a screen is wired to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>
#include <optional>
#include <set>

#include "core/card_list.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "core/treasure.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/bgm_manager.h"
#include "presentation/se_manager.h"
#include "scenes/scene_flow.h"
#include "scenes/scene_view.h"
#include "screens/selectable_panel.h"
#include "support/game_fixture.h"

namespace screens_test {

inline CardData card(CardId id, CardData::Rank rank,
                     CardData::CardType type = CardData::CardType::Fighter, bool hasAdvance = false,
                     CardId advance = CardId::Player) {
  CardData c;
  c.cardId = id;
  c.cardName = std::string(cardIdName(id)) + "の名";
  c.cardNameEng = std::string(cardIdName(id)) + " name";
  c.rank = rank;
  c.cardType = type;
  c.hasAdvance = hasAdvance;
  c.advanceId = advance;
  c.sprite = "card." + std::string(cardIdName(id));
  c.cost = 2;
  c.hpMax = 30;
  c.power = 5;
  return c;
}

/// Starters upgrade (except Hammer1); three offerable cards of each rank 1 to 3, one of rank 4.
inline CardList smallCards() {
  using R = CardData::Rank;
  using T = CardData::CardType;
  using C = CardId;
  return CardList({
      card(C::Player, R::Rank1),
      card(C::Dog1, R::Rank1, T::Fighter, true, C::Dog2),
      card(C::Monkey1, R::Rank1, T::Fighter, true, C::Monkey2),
      card(C::Pheasant1, R::Rank1, T::Flying, true, C::Pheasant2),
      card(C::Hammer1, R::Rank1, T::Magic),
      card(C::Mushroom1, R::Rank1, T::Shooter),
      card(C::Squirrel1, R::Rank1, T::Shooter),
      card(C::Chick1, R::Rank1, T::Flying),
      card(C::Dog2, R::Rank2, T::Fighter, true, C::Dog3),
      card(C::Monkey2, R::Rank2),
      card(C::Pheasant2, R::Rank2, T::Flying),
      card(C::Dog3, R::Rank3),
      card(C::Monkey3, R::Rank3),
      card(C::Pheasant3, R::Rank3, T::Flying),
      card(C::Dog4, R::Rank4),
      card(C::Box, R::Rank1, T::Tool),
  });
}

/// Every treasure; Peach, Sword, PleatedTrousers and PremiumTea are the boss rewards (Rank3).
inline Treasure smallTreasures() {
  std::vector<TreasureStruct> list;
  for (int i = 0; i < kTreasureIdCount; ++i) {
    TreasureStruct t;
    t.id = static_cast<TreasureId>(i);
    t.name = std::string(treasureIdName(t.id)) + "の宝";
    t.nameEng = std::string(treasureIdName(t.id)) + " treasure";
    t.sprite = "treasure." + std::string(treasureIdName(t.id));
    t.rank = i >= 26 ? TreasureStruct::Rank::Rank3
                     : (i % 2 ? TreasureStruct::Rank::Rank2 : TreasureStruct::Rank::Rank1);
    t.description = "説明";
    t.descriptionEng = "About";
    // The screens apply the shipped treasures' effects.
    t.effects = testing_support::shippedCatalogs().treasures.findTreasure(t.id)->effects;
    list.push_back(t);
  }
  return Treasure(std::move(list));
}

class ScreensFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    game_ = std::make_unique<GameContext>(catalogs, store_, Language::English);
    game_->random.seed(kSeed);
    for (const auto* name : {&scene_names::kTitleScene, &scene_names::kBattleScene,
                             &scene_names::kShopScene, &scene_names::kEndScene}) {
      engine.registerScene(*name, [this](engine::Engine& e) { scenes::addSceneBasics(e, *game_); });
    }
    scenes::installFlow(engine, *game_);
    engine.loadSceneNow(scene_names::kBattleScene);
    canvas = &engine.createObject("Canvas");
    canvas->addBehaviour<engine::ui::Canvas>();
  }

  /// The context of the screens under test: the small catalogs, the fixture's store, English.
  GameContext& game() { return *game_; }
  RunState& run() { return game_->run; }
  SaveData profile() { return game_->profile(); }
  /// Sets the game's language and the device's alike.
  void speak(Language language) {
    game_->language = language;
    engine.device().setLanguageOverride(language == Language::Japanese ? "ja" : "en");
  }
  /// Replaces the run's deck with `size` copies of `card`.
  void fillDeck(int size, CardId card = CardId::Dog1) {
    run().setDeck(std::vector<CardId>(static_cast<size_t>(size), card));
  }

  /// Takes away the screens built since the first call (the canvases made since), as leaving
  /// a scene does, so building one again does not show two of its buttons at once.
  void clearScreens() {
    if (!keptRoots_) {
      keptRoots_.emplace(engine.objects().begin(), engine.objects().end());
      return;
    }
    for (auto* o : engine.objects()) {
      if (!o->parent() && !keptRoots_->contains(o) && o->getBehaviour<engine::ui::Canvas>())
        engine.destroy(*o);
    }
    engine.stepFrames(1);
  }

  std::optional<std::set<const engine::GameObject*>> keptRoots_;

  /// Steps whole seconds of headless frames.
  void runSeconds(double seconds) { engine.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::GameObject& tile(const std::string& name = "Tile") {
    auto& o = engine.createObject(name, canvas);
    auto& t = o.addBehaviour<SelectablePanel>();
    auto& image = engine.createObject("Image", &o);
    image.addBehaviour<engine::ui::Image>();
    auto& label = engine.createObject("Label", &o);
    label.addBehaviour<engine::ui::Text>();
    label.setActive(false);
    t.imageObj = image;
    t.textObj = label;
    return o;
  }
  engine::GameObject& label(const std::string& name = "Text") {
    auto& o = engine.createObject(name, canvas);
    o.addBehaviour<engine::ui::Text>();
    return o;
  }
  engine::GameObject& button(const std::string& name = "Button") {
    auto& o = engine.createObject(name, canvas);
    o.addBehaviour<engine::ui::Image>();
    o.addBehaviour<engine::ui::Button>();
    return o;
  }
  static std::string textOf(const engine::GameObject* o) {
    auto* t = o ? o->getBehaviour<engine::ui::Text>() : nullptr;
    return t ? t->getText() : "";
  }
  static bool interactable(const engine::GameObject* o) {
    auto* b = o ? o->getBehaviour<engine::ui::Button>() : nullptr;
    return b && b->interactable;
  }
  /// Clips played in the current scene, on the effect player and over the music.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    auto* o = engine.find("SEManager");
    if (auto* se = o ? o->getBehaviour<SEManager>() : nullptr) out = se->played();
    auto* m = engine.find("BGMManager");
    if (auto* music = m ? m->getBehaviour<BGMManager>() : nullptr)
      out.insert(out.end(), music->oneShotsPlayed().begin(), music->oneShotsPlayed().end());
    return out;
  }
  long count(const std::string& clip) {
    auto p = played();
    return std::count(p.begin(), p.end(), clip);
  }

  // Declared before the engine, so the scene's behaviours go before their context.
  Catalogs catalogs{smallCards(), smallTreasures(), StageTable()};
  const CardList& cards = catalogs.cards;
  const Treasure& treasures = catalogs.treasures;
  std::unique_ptr<GameContext> game_;
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
};

}  // namespace screens_test
