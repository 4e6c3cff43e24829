// The daily run would end a suspended run: the title asks first, naming that run, and keeps
// it when the player says so. The daily button names its date in words.
#include <gtest/gtest.h>

#include <string>

#include "core/history_table.h"
#include "core/run_history.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scenes.h"
#include "support/frontend_fixture.h"

namespace {

// Year, month and day as digits: 3 January 2027. Month and day have one digit each, so the
// expected labels also show that no leading zero is printed.
constexpr int kToday = 20270103;

class DailyQuestionTest : public testing_support::FrontendFixture,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp so that it is already in force when that runs.
    withPictures = false;
    FrontendFixture::SetUp();
    engine.device().setLanguageOverride(GetParam());
    context().language = languageFromCode(GetParam());
    // A fixed date keeps the label and the record of today's try independent of the day the test
    // runs on.
    engine.device().setDateOverride(kToday);
    context().profile().init();
    for (int i = 0; i < 4; ++i) context().profile().incPlayCount();  // past the tutorial
    scenes::registerAll(engine, context());
  }
  void TearDown() override { FrontendFixture::TearDown(); }
  bool japanese() const { return std::string(GetParam()) == "ja"; }
  /// Hard mode, suspended after stage 6 (Resume plays stage 7).
  void suspendARun() {
    // The new run comes first, then the stage, because suspension() captures the run as it stands
    // at the call.
    context().run.startNew(Mode::Hard, context().profile());
    context().run.setStage(6);
    context().profile().setSuspendData(context().run.suspension());
  }
  void openTitle() {
    engine.loadSceneNow(scene_names::kTitleScene);
    engine.stepFrames(140);  // the fade cover has lifted
  }
  // Returns the first visible object of that name, or null. One that is waiting to be destroyed is
  // skipped, so a question just closed already counts as gone.
  engine::GameObject* shown(const char* name) {
    for (auto* o : engine.objects()) {
      if (o->name() == name && !o->destroyPending() && o->activeInHierarchy()) return o;
    }
    return nullptr;
  }
  // Presses the centre of the object's current screen rectangle, then steps two frames for the
  // press to act. A missing object fails the test but ends only this helper, so the caller's next
  // lines still run.
  void tap(const char* name) {
    auto* o = shown(name);
    ASSERT_NE(o, nullptr) << name;
    engine.getSystem<engine::Input>()->tap(
        o->getBehaviour<engine::ui::RectTransform>()->screenRect().center());
    engine.stepFrames(2);
  }
  // Empty when no question is shown, so the text checks fail instead of dereferencing null.
  std::string words() {
    auto* w = shown("Words");
    return w ? w->getBehaviour<engine::ui::Text>()->getText() : "";
  }
  std::string dailyLabel() {
    auto* b = shown("DailyRun");
    return b ? b->findChild("Label")->getBehaviour<engine::ui::Text>()->getText() : "";
  }
};

// Gives both answers in turn: KeepRun must leave the suspension, today's try and the history
// untouched, which is what lets the second tap on DailyRun ask again before StartDaily ends the
// old run.
TEST_P(DailyQuestionTest, ASuspendedRunIsNamedAndKeptUnlessThePlayerAgrees) {
  suspendARun();
  openTitle();
  EXPECT_EQ(dailyLabel(), japanese() ? "今日の冒険 1月3日" : "Daily run, Jan 3");
  tap("DailyRun");
  const std::string asked = words();
  for (const std::string& part :
       japanese() ? std::vector<std::string>{"1月3日", "ハード", "ステージ7", "1日1回"}
                  : std::vector<std::string>{"January 3", "Hard", "stage 7", "one try a day"})
    EXPECT_NE(asked.find(part), std::string::npos)
        << "the question names " << part << ": " << asked;
  EXPECT_EQ(engine.activeScene(), scene_names::kTitleScene) << "nothing starts before the answer";

  tap("KeepRun");
  EXPECT_EQ(shown("Words"), nullptr) << "the question has gone";
  // Long enough for a scene change to finish, so one begun by mistake would show in the next
  // check.
  engine.stepFrames(140);
  EXPECT_EQ(engine.activeScene(), scene_names::kTitleScene);
  EXPECT_TRUE(context().profile().getSuspensionData().haveSuspension) << "the run is kept";
  EXPECT_FALSE(run_history::dailyPlayed(store_, kToday)) << "today's try is not used";
  EXPECT_TRUE(HistoryTable(store_).newestFirst().empty());

  tap("DailyRun");
  tap("StartDaily");
  engine.stepFrames(140);
  EXPECT_NE(engine.activeScene(), scene_names::kTitleScene) << "the daily run has begun";
  EXPECT_TRUE(run_history::dailyPlayed(store_, kToday));
  EXPECT_TRUE(run_history::runStart(store_).daily);
  const auto rows = HistoryTable(store_).newestFirst();
  // This has to stop the test on a mismatch, since front() on an empty list is undefined.
  ASSERT_EQ(rows.size(), 1u) << "the suspended run ended in the history";
  EXPECT_EQ(rows.front().result, static_cast<int>(RunResult::GivenUp));
}

// The history stays empty here because there was no earlier run to end.
TEST_P(DailyQuestionTest, WithoutASuspendedRunTheDailyRunStartsAtOnce) {
  openTitle();
  tap("DailyRun");
  EXPECT_EQ(shown("Words"), nullptr) << "nothing to ask";
  engine.stepFrames(140);
  EXPECT_NE(engine.activeScene(), scene_names::kTitleScene);
  EXPECT_TRUE(HistoryTable(store_).newestFirst().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyQuestionTest, ::testing::Values("ja", "en"));

}  // namespace
