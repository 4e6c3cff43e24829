// First-time hints: each shows once per profile, stands the game still while it is up, goes
// away with a tap, and the shop's arrives on the first visit.
#include "screens/hint_board.h"

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"

namespace {

class HintBoardTest : public testing_support::FrontendFixture {
 protected:
  void SetUp() override {
    withPictures = false;
    FrontendFixture::SetUp();
    // Zero stands for not yet seen, so each test starts with all the hints still to show.
    for (HintId id : HintBoard::kAll) store_.setInt(HintBoard::storeKey(id), 0);
    hints::installBoard(engine);
  }
  // Hidden text comes back as an empty string, so words left on an inactive board can't pass as
  // shown.
  std::string shownText(const engine::ObjectRef& ref) {
    return ref->activeInHierarchy() ? ref->getBehaviour<engine::ui::Text>()->getText() : "";
  }
};

TEST_F(HintBoardTest, EachHintShowsOncePerProfileAndPausesUntilDismissed) {
  for (HintId id : HintBoard::kAll) {
    SCOPED_TRACE(HintBoard::storeKey(id));
    // A new engine per hint starts with an empty board, while the profile, and with it the record
    // of what has been seen, is shared through context().
    engine::Engine game;
    hints::installBoard(game);
    // A scale other than 1 tells a pause that puts the old value back from one that simply resets
    // it to 1.
    game.time().timeScale = 0.5f;  // slow motion, as after the hero's fall
    ASSERT_TRUE(hints::notice(game, context(), id));
    EXPECT_TRUE(hints::notice(game, context(), id)) << "a repeat while shown is the same hint";
    auto* board = game.findBehaviour<HintBoard>();
    ASSERT_NE(board, nullptr);
    game.stepFrames(1);
    EXPECT_EQ(shownText(board->titleText), HintBoard::words(id).title[1]);
    EXPECT_EQ(game.time().timeScale, 0);
    board->dismiss();
    EXPECT_FALSE(board->isShown());
    EXPECT_EQ(game.time().timeScale, 0.5f) << "the pause gives back the scale it found";
    EXPECT_FALSE(hints::notice(game, context(), id));
    // The next game over the same profile stays quiet too.
    engine::Engine later;
    EXPECT_FALSE(hints::notice(later, context(), id));
    EXPECT_EQ(later.findBehaviour<HintBoard>(), nullptr) << "a seen hint builds nothing";
  }
}

TEST_F(HintBoardTest, HintsQueueAndATapAnywherePutsEachAway) {
  engine.stepFrames(1);
  hints::notice(engine, context(), HintId::Flyer);
  // The second notice arrives while the first hint is waiting to be dismissed, so it queues: the
  // board goes on showing Flyer until a tap.
  hints::notice(engine, context(), HintId::Chest);
  auto* board = engine.findBehaviour<HintBoard>();
  engine.stepFrames(1);
  ASSERT_EQ(board->shown(), HintId::Flyer);
  // Press and release both come before the next frame, which handles them as one tap. That frame
  // puts away one hint and brings up the next, so the time scale is still 0 afterwards.
  frontend->input().press({100, 100});
  frontend->input().release();
  engine.stepFrames(1);
  ASSERT_TRUE(board->isShown());
  EXPECT_EQ(board->shown(), HintId::Chest);
  EXPECT_EQ(engine.time().timeScale, 0) << "still paused for the second hint";
  frontend->input().press({100, 100});
  frontend->input().release();
  engine.stepFrames(1);
  EXPECT_FALSE(board->isShown());
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_TRUE(HintBoard::seen(store_, HintId::Flyer));
  EXPECT_TRUE(HintBoard::seen(store_, HintId::Chest));
  EXPECT_FALSE(HintBoard::seen(store_, HintId::Shop));
}

TEST_F(HintBoardTest, EveryHintHasShortWordsInBothLanguages) {
  for (HintId id : HintBoard::kAll) {
    const auto& w = HintBoard::words(id);
    for (int lang = 0; lang < 2; ++lang) {
      EXPECT_FALSE(w.title[lang].empty()) << HintBoard::storeKey(id);
      // size() counts bytes, and a Japanese character mostly takes three in UTF-8, so the limit
      // leaves room for about 39 of them.
      EXPECT_LT(w.body[lang].size(), 120u) << w.body[lang];
    }
    EXPECT_NE(w.body[0], w.body[1]) << HintBoard::storeKey(id);
  }
}

TEST_F(HintBoardTest, TheFirstShopShowsTheShopHintOnceTheSceneIsUncovered) {
  scenes::registerAll(engine, context());
  context().run.startNew(Mode::Normal, context().profile());
  engine.loadSceneNow(scene_names::kShopScene);
  engine.stepFrames(2);
  auto* board = engine.findBehaviour<HintBoard>();
  ASSERT_NE(board, nullptr);
  // Under the fade-in cover it waits: a pause there would hold the cover over it for good.
  EXPECT_FALSE(board->isShown());
  EXPECT_EQ(engine.time().timeScale, 1);
  // With the two frames above this makes 127, just past two seconds at 60 frames a second, by when
  // the cover is gone and the waiting hint is up.
  engine.stepFrames(2 * 60 + 5);
  ASSERT_TRUE(board->isShown());
  EXPECT_EQ(board->shown(), HintId::Shop);
  EXPECT_EQ(engine.time().timeScale, 0);
  frontend->input().press({640, 100});
  frontend->input().release();
  engine.stepFrames(1);
  EXPECT_FALSE(board->isShown()) << "the shown hint takes the tap, not the cover";
  EXPECT_TRUE(HintBoard::seen(store_, HintId::Shop));
}

}  // namespace

namespace {

TEST_F(HintBoardTest, TheRubyShopsHintSpeaksOfRubies) {
  scenes::registerAll(engine, context());
  context().run.startNew(Mode::NormalNoPower, context().profile());  // opens at the ruby shop
  engine.loadSceneNow(scene_names::kShopScene);
  // The same 127 frames as in the gold shop's test, run in one go.
  engine.stepFrames(2 * 60 + 7);
  auto* board = engine.findBehaviour<HintBoard>();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->isShown());
  EXPECT_EQ(board->shown(), HintId::RubyShop);
  EXPECT_NE(shownText(board->bodyText).find("rubies"), std::string::npos);
  // An empty string would pass this check as well; the line above, which needs "rubies" to be
  // found, is what proves that the text is up.
  EXPECT_EQ(shownText(board->bodyText).find("gold"), std::string::npos);
  EXPECT_FALSE(HintBoard::seen(store_, HintId::Shop)) << "the gold shop still explains itself";
}

}  // namespace
