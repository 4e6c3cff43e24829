// A headless scene holding the dialogue as the battle or the shop builds it, a battle manager
// double on "GameManager" that records what the dialogue asks of it, and taps like a player's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "dialogue/talk_battle.h"
#include "dialogue/talk_character.h"
#include "dialogue/talk_manager.h"
#include "dialogue/talk_scene.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"
#include "support/game_fixture.h"

namespace dialogue_test {

class FakeBattle : public engine::Behaviour, public TalkBattle {
 public:
  bool isPaused = true;
  struct Summon {
    engine::Vec3 position;
    CardId id;
  };
  std::vector<Summon> summons;
  int gameovers = 0;
  void resumeFromTalk() override { isPaused = false; }
  void summonTalkEnemy(engine::Vec3 position, CardId id) override {
    summons.push_back({position, id});
  }
  void startGameOver() override { ++gameovers; }
};

class TalkFixture : public testing_support::GameFixture {
 public:
  void SetUp() override {
    GameFixture::SetUp();
    input_ = &engine_.addSystem(std::make_unique<engine::Input>());
    auto& se = engine_.createObject("SeManager");
    se_ = &se.addBehaviour<SeManager>();
    ScenePlayers::of(engine_).effects = se_;
  }

  /// The battle scene's dialogue with a battle manager double and an energy display.
  TalkManager& buildBattle() {
    auto& gm = engine_.createObject("GameManager");
    battle_ = &gm.addBehaviour<FakeBattle>();
    talk_ = &buildTalkObjects(engine_, context(), battleTalkLayout());
    talk_->useBattle(*battle_, gm);
    auto& energy = engine_.createObject("Energy");
    energy.setPosition({-4, -7, 0});
    talk_->energyGauge = energy;
    engine_.stepFrames(1);
    return *talk_;
  }
  /// The shop scene's dialogue; the greeting is scheduled when the scene starts.
  TalkManager& buildShop() {
    talk_ = &buildTalkObjects(engine_, context(), shopTalkLayout());
    engine_.stepFrames(1);
    return *talk_;
  }

  void setPlayCount(int n) {
    SaveData save = context().profile();
    while (save.getPlayCount() < n) save.incPlayCount();
  }

  /// Steps until the line on screen is typed out (and a tap or an answer can follow).
  void finishTyping() {
    for (int i = 0; i < 60 * 10 && !lineDone(); ++i) engine_.stepFrames(1);
    ASSERT_TRUE(lineDone()) << "still typing: " << shown();
  }
  bool lineDone() const {
    return talk_->canAdvance || answersShown() || !talk_->touchMaskPanel->activeSelf();
  }
  bool answersShown() const { return talk_->leftButton && talk_->leftButton->activeSelf(); }
  /// A tap in the middle of the screen, as a finger would make it.
  void tap() {
    input_->tap({640, 960});
    engine_.stepFrames(1);
  }
  /// A tap in the middle of an answer button.
  void tapButton(const engine::ObjectRef& button) {
    input_->tap(button->getBehaviour<engine::ui::RectTransform>()->screenRect().center());
    engine_.stepFrames(1);
  }
  /// Types out every line and taps through them up to the end or the answer buttons; returns
  /// the lines as shown.
  std::vector<std::string> readToChoiceOrEnd() {
    std::vector<std::string> lines;
    for (int guard = 0; guard < 40; ++guard) {
      finishTyping();
      lines.push_back(shown());
      if (answersShown()) break;
      tap();
      if (!talk_->touchMaskPanel->activeSelf()) break;
    }
    return lines;
  }
  std::string shown() const { return talk_->caption->getBehaviour<engine::ui::Text>()->text; }
  engine::ui::Text& label() const { return *talk_->caption->getBehaviour<engine::ui::Text>(); }
  TalkCharacter& character() const { return *talk_->character->getBehaviour<TalkCharacter>(); }
  /// The lines of the script's conversation `name`, as written, in the game's language.
  std::vector<std::string> linesOf(std::string_view name) {
    std::vector<std::string> out;
    if (const Conversation* c = context().script().find(name)) {
      for (const auto& line : c->lines) out.push_back(pick(context().language, line.text));
    }
    return out;
  }
  /// The answer labels of conversation `name`, in the game's language.
  std::vector<std::string> answersOf(std::string_view name) {
    std::vector<std::string> out;
    if (const Conversation* c = context().script().find(name)) {
      for (const auto& choice : c->choices) out.push_back(pick(context().language, choice.text));
    }
    return out;
  }
  long typingSounds() const {
    long n = 0;
    for (const auto& clip : se_->played()) n += clip == "typing";
    return n;
  }

 protected:
  engine::Engine engine_;
  engine::Input* input_ = nullptr;
  SeManager* se_ = nullptr;
  FakeBattle* battle_ = nullptr;
  TalkManager* talk_ = nullptr;
};

}  // namespace dialogue_test
