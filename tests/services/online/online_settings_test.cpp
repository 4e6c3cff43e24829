// The player's choice through the screens: the title asks once, and the settings panel has an
// online row only when the game has a server, whose On and Off are the stored choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/scene_names.h"
#include "engine/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "screens/settings_panel.h"
#include "services/online/consent_question.h"
#include "services/online/online_client.h"
#include "services/online/threaded_transport.h"
#include "services/platform_services.h"
#include "support/fake_services.h"
#include "support/frontend_fixture.h"

namespace {

using services::online::OnlineGamesClient;

// Each test opens the title itself through openTitle, because whether a server exists has to be
// settled before the scenes are registered.
class OnlineSettingsTest : public testing_support::FrontendFixture {
 protected:
  void SetUp() override {
    withPictures = false;
    FrontendFixture::SetUp();
    // A real SQLite file rather than a store in memory: the client is given both the store and its
    // database.
    clientStore = std::make_unique<engine::SqliteStore>(dir.file("velmora.sqlite3"));
  }
  /// The title with the online client (no server answers: nothing is asked of it here).
  void openTitle(bool online) {
    // Starts from the set in which nothing is available. Left like that, it is the game without a
    // server, and only the online case puts a client into it.
    auto set = services::PlatformServices::unavailable();
    if (online) {
      auto c = std::make_unique<OnlineGamesClient>(
          engine, *clientStore, clientStore->database(), "http://127.0.0.1:9",
          std::make_unique<services::online::ThreadedTransport>("http://127.0.0.1:9"), true);
      // The plain pointer is taken before the move, since c is null afterwards and the set owns
      // the client from then on.
      client = c.get();
      set->games = std::move(c);
    }
    // The services go in before the title loads, so that the title already finds the client when
    // it decides whether to ask.
    services::install(engine, std::move(set));
    scenes::registerAll(engine, context());
    engine.loadSceneNow(scene_names::kTitleScene);
    engine.stepFrames(120);  // past the fade-in
  }
  // Finds the first visible object of that name, or null. Objects waiting to be destroyed are
  // passed over, so a question that was just answered counts as gone.
  engine::GameObject* shown(const std::string& name) {
    for (auto* o : engine.objects())
      if (o->name() == name && o->activeInHierarchy() && !o->destroyPending()) return o;
    return nullptr;
  }
  std::vector<engine::GameObject*> all(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (auto* o : engine.objects())
      if (o->name() == name && o->activeInHierarchy() && !o->destroyPending()) out.push_back(o);
    return out;
  }
  // Compares the whole text, not a part of it, and skips texts whose object is inactive.
  bool showing(const std::string& text) {
    for (auto* t : engine.findBehaviours<engine::ui::Text>())
      if (t->gameObject().activeInHierarchy() && t->getText() == text) return true;
    return false;
  }
  // Goes through the input at the middle of the object's rectangle instead of calling a handler,
  // so the button must really be laid out where a finger would hit it.
  void tap(engine::GameObject& o) {
    frontend->input().tap(o.getBehaviour<engine::ui::RectTransform>()->screenRect().center());
    engine.stepFrames(2);
  }

  // Declared before the store, so it is destroyed after it: the store is gone before the directory
  // that holds its file.
  testing_support::TempDir dir;
  std::unique_ptr<engine::SqliteStore> clientStore;
  // Borrowed, not owned, and null unless openTitle was called with true.
  OnlineGamesClient* client = nullptr;
};

TEST_F(OnlineSettingsTest, TheTitleAsksOnceAndNoStandsUntilSettingsChangeIt) {
  openTitle(true);
  ASSERT_NE(shown(services::online::ConsentQuestion::kObjectName), nullptr);
  EXPECT_TRUE(showing("Show your runs on the online boards?"));
  tap(*shown("No"));
  EXPECT_EQ(shown(services::online::ConsentQuestion::kObjectName), nullptr);
  // The default of -1 would show a missing key, so 0 proves that No was written and not merely
  // left unset.
  EXPECT_EQ(clientStore->getInt(services::online::kOnlineBoardsKey, -1), 0);

  openSettings(engine, context());
  engine.stepFrames(1);
  ASSERT_TRUE(showing("Online boards"));
  tap(*shown("OnlineOn"));
  EXPECT_TRUE(client->onlineBoardsOn());
  tap(*shown("OnlineOff"));
  EXPECT_FALSE(client->onlineBoardsOn());
  // Off stores the same 0 as No did: the question and the panel share one stored choice.
  EXPECT_EQ(clientStore->getInt(services::online::kOnlineBoardsKey, -1), 0);

  // The next start asks nothing: the player has answered.
  engine.loadSceneNow(scene_names::kTitleScene);
  engine.stepFrames(120);
  EXPECT_EQ(shown(services::online::ConsentQuestion::kObjectName), nullptr);
}

TEST_F(OnlineSettingsTest, AGameWithoutAServerNeitherAsksNorHasTheRow) {
  openTitle(false);
  EXPECT_EQ(shown(services::online::ConsentQuestion::kObjectName), nullptr);
  openSettings(engine, context());
  engine.stepFrames(1);
  // Another row of the panel is looked for first. Without it, a panel that failed to open would
  // pass the next check too.
  EXPECT_TRUE(showing("Full screen"));
  EXPECT_FALSE(showing("Online boards"));
}

}  // namespace
