// What a game hands to its scene builders and behaviours: the run, the profile store, the
// catalogs and the language. One per game; tests make a fresh one per case. Platform services
// are installed on the engine the game runs (services::platform), so they are per game too.
#pragma once

#include "core/card_catalog.h"
#include "core/ladder.h"
#include "core/language.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/scene_flow.h"
#include "core/stage_table.h"
#include "core/talk_script.h"
#include "core/treasure.h"
#include "engine/random.h"
#include "engine/store.h"

struct Catalogs {
  CardCatalog cards;
  Treasure treasures;
  StageTable stages;
  /// Every conversation of the dialogue (empty in a partial catalog without talk).
  TalkScript script;
  /// The veterans' ladder (empty in a partial catalog without it).
  Ladder ladder;

  /// The game's catalogs from data/; throws CatalogError naming the file, record and field.
  static Catalogs load();
};

struct GameContext {
  /// `catalogs` and `store` must outlive the context.
  GameContext(const Catalogs& catalogs, engine::KeyValueStore& store, Language language)
      : catalogs(catalogs), store(store), run(catalogs.treasures), language(language) {}
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  const Catalogs& catalogs;
  engine::KeyValueStore& store;
  RunState run;
  Language language;
  /// Every draw of the game; installed on the engine the game runs (scenes::installFlow).
  engine::Random random;
  /// The scene changes, installed by the scenes layer (scenes::installFlow).
  SceneFlow* flow = nullptr;

  const CardCatalog& cards() const { return catalogs.cards; }
  const Treasure& treasures() const { return catalogs.treasures; }
  const StageTable& stages() const { return catalogs.stages; }
  const TalkScript& script() const { return catalogs.script; }
  const Ladder& ladder() const { return catalogs.ladder; }
  /// The installed scene flow; throws std::logic_error when none is (a test that changes scenes
  /// must install one).
  SceneFlow& sceneFlow() const;
  /// The profile, read and written through the store.
  SaveData profile() const { return SaveData(store); }
  /// The element of a (Japanese, English) pair in the game's language.
  const std::string& text(const std::array<std::string, 2>& pair) const {
    return pick(language, pair);
  }
  const std::string& text(const std::string& japanese, const std::string& english) const {
    return pick(language, japanese, english);
  }
  /// The pair itself, for a label that should follow a language change.
  LocalText words(const std::string& japanese, const std::string& english) const {
    return {japanese, english, language};
  }
  LocalText words(const std::array<std::string, 2>& pair) const {
    return {pair[0], pair[1], language};
  }
};
