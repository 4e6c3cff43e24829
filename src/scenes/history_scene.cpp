/*
 * Builds the history and compendium scenes, the practice rematch and the title's buttons that lead
 * to them and to the daily run. For a rematch, startPractice puts a row's snapshot into the
 * context's run and opens the practice session; buildPracticeScene then takes the generator's
 * state from that session, builds the battle and swaps its end panels for one of its own. That
 * panel's button closes the session and returns to the history. Scene changes here pass through
 * goTo, except the daily run, which GameFlow starts itself.
 */
#include "scenes/history_scene.h"

#include <algorithm>

#include "battle/battle_game_manager.h"
#include "battle/player_unit.h"
#include "core/game_context.h"
#include "core/history_table.h"
#include "core/run_history.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/widgets.h"
#include "scenes/battle_scene.h"
#include "scenes/practice_session.h"
#include "scenes/recording_viewer.h"
#include "scenes/scene_flow.h"
#include "scenes/scene_view.h"
#include "screens/calendar_page.h"
#include "screens/compendium_screen.h"
#include "screens/history_screen.h"
#include "screens/screen_widgets.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::button;
using screen_widgets::label;

GameFlow* flowOf(engine::Engine& engine) { return engine.getSystem<GameFlow>(); }

// Without a GameFlow the scene is loaded directly, and resetRun then has no effect. The mode
// passed on counts only when resetRun is true, since changeScene uses it just to start a new run.
void goTo(engine::Engine& engine, const std::string& scene, bool resetRun) {
  if (auto* flow = flowOf(engine)) {
    flow->changeScene(scene, false, resetRun, Mode::Normal);
  } else {
    engine.loadScene(scene);
  }
}

/// A short notice over the screen, closed by its button.
void notice(engine::Engine& engine, const GameContext& context, const std::string& text) {
  auto& canvas = ui::createCanvas(engine, "NoticeCanvas", 40);
  screen_widgets::dim(canvas, "Dim", 0.6f);
  auto& box = ui::createPanel(canvas, "Box", anchor::kCenter, {0, 0}, {1000, 520}).gameObject();
  label(box, "Words", text, 44, anchor::kTop, {0, -40}, {920, 260});
  // The action keeps a reference to the whole canvas, so closing removes the dimming along with
  // the box; the test makes a further press harmless once the canvas is gone.
  engine::ObjectRef self = canvas;
  button(box, "Close", context.text("閉じる", "Close"), anchor::kBottom, {0, 40}, {420, 140},
         [self] {
           if (self) self->destroy();
         });
}

/// The end of a practice battle: the battle's own panels are never shown (they score and
/// store), this one says how it went and leads back to the history.
class PracticeEnd : public engine::Behaviour {
 public:
  PracticeEnd(GameContext& context, engine::Ref<PlayerUnit> hero)
      : context_(context), hero_(hero) {}
  // Shown for the first time, a behaviour starts instead of being enabled.
  void start() override { onEnable(); }
  // The result is read from the hero's hp at the moment the panel is shown, and a hero that no
  // longer exists counts as a defeat. The child "Box" is used without a test, so it must exist
  // before this runs; buildPracticeScene creates it before adding the behaviour.
  void onEnable() override {
    const bool won = hero_ && hero_->hp > 0;
    if (auto* w = gameObject().findChild("Box")->findChild("Words")) {
      if (auto* t = w->getBehaviour<ui::Text>()) {
        t->setText(won ? context_.text("練習: 勝った!", "Practice: you won!")
                       : context_.text("練習: 力尽きた", "Practice: defeated"));
      }
    }
  }

 private:
  GameContext& context_;
  engine::Ref<PlayerUnit> hero_;
};

}  // namespace

void buildHistoryScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "冒険の記録", "Run history");
  // The actions run long after this function has returned, so they capture plain pointers by
  // value; the engine and the context must outlive the scene.
  engine::Engine* e = &engine;
  GameContext* c = &context;
  HistoryScreen::Actions actions;
  actions.back = [e] { goTo(*e, scene_names::kTitleScene, true); };
  actions.watch = [e, c](const std::string& log) { watchRecording(*e, *c, log); };
  actions.rematch = [e, c](const HistoryRow& row) {
    if (!startPractice(*e, *c, row)) {
      notice(*e, *c, c->text("この戦いは再戦できない。", "This battle cannot be fought again."));
    }
  };
  history_screen::build(engine, context, std::move(actions));
}

void buildCompendiumScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "図鑑", "Compendium");
  engine::Engine* e = &engine;
  compendium_screen::build(engine, context, [e] { goTo(*e, scene_names::kTitleScene, true); });
}

bool startPractice(engine::Engine& engine, GameContext& context, const HistoryRow& row) {
  // The snapshot is read before anything is changed, so a refused row leaves both the session and
  // the current run as they were.
  const auto snapshot = run_history::snapshotFrom(row.snapshot);
  if (!snapshot) return false;
  // The session has to begin before the scene change, because buildPracticeScene asks it for the
  // generator's state.
  PracticeSession::of(engine).begin(row.id, run_history::snapshotGeneratorState(row.snapshot));
  // The two flags are continued and boughtNothing, in the order resumeSuspendedGame passes them.
  context.run.resume(*snapshot, true, false);
  // A ladder run's battle is rematched with its level's handicaps.
  const int level = context.ladder().clamp(row.level);
  // The level is clamped first, so a row whose level lies outside the present ladder still gets
  // handicaps from a level that exists.
  context.run.setLadder(level, context.ladder().handicapsAt(level));
  // resetRun must be false here: a new run would replace the one just resumed from the snapshot.
  goTo(engine, kPracticeScene, false);
  return true;
}

void buildPracticeScene(engine::Engine& engine, GameContext& context) {
  // The fatal battle's own draws: its enemies, their entries and its chest come out the same.
  const std::string& generator = PracticeSession::of(engine).generatorState();
  // This has to come before buildBattleSceneView, or the battle's draws would follow from whatever
  // state the generator is in now. A row that kept no state skips the restore without a warning.
  if (!generator.empty() && !context.random.restoreState(generator)) {
    engine::logWarning("practice: the battle's random state is damaged; drawing anew");
  }
  BattleSceneView view = buildBattleSceneView(engine, context);
  auto& canvas = ui::createCanvas(engine, "PracticeCanvas", 30);
  ui::Image& band = ui::createImage(canvas, "PracticeBand", "", anchor::kTop, {0, -210}, {520, 90});
  band.setColor(Color::hex(0xD9534F).withAlpha(0.85f));
  band.cornerRadius = 24;
  // The band is only a label, so it lets taps through to the battle beneath it.
  band.raycastTarget = false;
  label(band.gameObject(), "Label", context.text("練習", "Practice"), 56, anchor::kCenter, {0, 0},
        {500, 80}, Color::white())
      .bold = true;

  auto& end = engine.createObject("PracticeEnd", &canvas);
  ui::fillRect(end);
  screen_widgets::dim(end, "Dim", 0.6f);
  auto& box = ui::createPanel(end, "Box", anchor::kCenter, {0, 0}, {1000, 600}).gameObject();
  label(box, "Words", "", 60, anchor::kTop, {0, -60}, {920, 200}).bold = true;
  label(box, "Note",
        context.text("練習なのでスコア・ルビー・記録は変わらない。",
                     "Practice: no score, no rubies, nothing stored."),
        34, anchor::kTop, {0, -270}, {920, 80}, palette::kAccentDark);
  engine::Engine* e = &engine;
  button(box, "BackToHistory", context.text("記録へ戻る", "Back to history"), anchor::kBottom,
         {0, 40}, {560, 150}, [e] {
           // The session ends before the scene change, so the history is not built as part of a
           // practice battle. Resetting the run then clears the snapshot out of the context.
           PracticeSession::of(*e).end();
           goTo(*e, kHistoryScene, true);
         });
  // Added once "Box" and "Words" are in place, since the behaviour looks both up when the panel is
  // shown.
  end.addBehaviour<PracticeEnd>(context, engine::Ref<PlayerUnit>(&view.hero));
  end.setActive(false);
  // The battle's own end panels score the run and write the profile: practice shows its own.
  view.manager.resultPanel = end;
  // One panel serves both outcomes; PracticeEnd tells a win from a defeat by the hero's hp.
  view.manager.gameoverPanel = end;
}

void watchRecording(engine::Engine& engine, GameContext& context, const std::string& actionLog) {
  // A missing viewer and one that fails to start the replay are treated alike: both reach the
  // warning and the second notice below.
  const auto* viewer = engine.getSystem<RecordingViewer>();
  if (viewer && viewer->open(actionLog)) {
    notice(engine, context,
           context.text("記録の再生を別のウィンドウで始めた。\nプロフィールは変わらない。",
                        "The replay opens in a window of its own.\nYour profile stays as it is."));
    return;
  }
  engine::logWarning("history: no way to play a recording back here (" +
                     std::to_string(actionLog.size()) + " bytes of log)");
  notice(engine, context,
         context.text("ここでは記録を再生できない。", "This recording cannot be played here."));
}

namespace {

/// A date as the daily button and its question say it: "Jan 3" / "1月3日" (the long form:
/// "January 3").
std::string dayText(const GameContext& context, int yyyymmdd, bool longForm) {
  static constexpr const char* kShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr const char* kLong[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
  // The last four digits hold month and day: for 0103, / 100 drops the 03 and % 100 leaves 1, so
  // index 0 picks "Jan". The clamp keeps the index within the twelve names even for a malformed
  // number.
  const int month = std::clamp(yyyymmdd / 100 % 100, 1, 12);
  const std::string day = std::to_string(yyyymmdd % 100);
  const auto index = static_cast<size_t>(month - 1);
  return context.text(std::to_string(month) + "月" + day + "日",
                      std::string(longForm ? kLong[index] : kShort[index]) + " " + day);
}

// Keeps the title's daily button in step with whether today's run has been played, and handles its
// taps. The behaviour exists before its button does, so `button` is filled in afterwards, and
// refresh does nothing while it is empty.
class DailyButton : public engine::Behaviour {
 public:
  explicit DailyButton(GameContext& context) : context_(context) {}
  void start() override { refresh(); }
  engine::ObjectRef button;

  void refresh() {
    engine::GameObject* shown = button.get();
    if (!shown) return;
    // The date is asked for anew here and again in begin(), so a title left open past midnight
    // starts the new day's run.
    const int today = engine().device().localDate();
    const bool played = run_history::dailyPlayed(context_.store, today);
    // The date in words: "1/3" read as one try of three.
    const std::string day = dayText(context_, today, false);
    if (auto* l = shown->findChild("Label")) {
      if (auto* t = l->getBehaviour<ui::Text>()) {
        t->setText(
            played ? context_.text("今日の冒険 " + day + " 済", "Daily run, " + day + ": played")
                   : context_.text("今日の冒険 " + day, "Daily run, " + day));
      }
    }
    // A played day locks the button, so a second tap cannot reach click().
    if (auto* b = shown->getBehaviour<ui::Button>()) b->interactable = !played;
  }
  // Only a suspended run calls for the question, since starting another run gives it up; otherwise
  // the daily run begins at once.
  void click() {
    const SuspensionData suspended = context_.profile().getSuspensionData();
    if (suspended.haveSuspension) {
      askFirst(suspended);
      return;
    }
    begin();
  }

 private:
  void begin() {
    auto* flow = engine().getSystem<GameFlow>();
    // startDailyRun returns false when the day cannot be claimed; refreshing then shows the button
    // as the store now has it. After a success the scene is changing, so no refresh is needed.
    if (!flow || !flow->startDailyRun(engine().device().localDate())) refresh();
  }
  /// The daily run ends the suspended run: the player says so first, knowing which run it is.
  void askFirst(const SuspensionData& suspended) {
    const GameContext& c = context_;
    const std::string day = dayText(c, engine().device().localDate(), true);
    const std::string mode = history_screen::modeName(static_cast<int>(suspended.playMode), c);
    // Resume plays the stage after the one the run was suspended at.
    const std::string stage = std::to_string(suspended.stage + 1);
    const std::string text =
        c.text("今日の冒険(" + day + ")を始めると、中断中の冒険(" + mode + "、ステージ" + stage +
                   ")は終わり、記録に残る。\n今日の冒険は1日1回、全員が同じ冒険に挑む。",
               "Starting today's daily run (" + day + ") ends your suspended run (" + mode +
                   ", stage " + stage +
                   "); it goes into the history.\nThe daily run is one try a day, the same run "
                   "for every player.");
    auto& canvas = ui::createCanvas(engine(), "DailyQuestionCanvas", 40);
    screen_widgets::dim(canvas, "Dim", 0.7f);
    auto& box =
        ui::createPanel(canvas, "Question", anchor::kCenter, {0, 0}, {1120, 760}).gameObject();
    label(box, "Words", text, 44, anchor::kTop, {0, -40}, {1040, 480});
    engine::ObjectRef shown = canvas;
    // The question sits on a canvas of its own, so this behaviour may be gone by the time the
    // answer comes; both references are tested before use.
    engine::Ref<DailyButton> self(this);
    screen_widgets::button(
        box, "StartDaily", c.text("今日の冒険へ", "Start the daily run"), anchor::kBottomLeft,
        {40, 40}, {500, 150},
        [shown, self] {
          if (shown) shown->destroy();
          if (self) self->begin();
        },
        palette::kGood, "icon.star");
    screen_widgets::button(
        box, "KeepRun", c.text("中断中の冒険を残す", "Keep my run"), anchor::kBottomRight,
        {-40, 40}, {500, 150},
        [shown] {
          if (shown) shown->destroy();
        },
        palette::kSky);
  }

  GameContext& context_;
};

}  // namespace

void addTitleHistoryButtons(GameContext& context, engine::GameObject& main) {
  engine::Engine* e = &main.engine();
  // Beside the resume button's place, captioned like the row of small buttons.
  const struct {
    const char* name;
    std::string caption;
    engine::Vec2 corner, at;
    const std::string* scene;
    const char* icon;
  } links[] = {
      {"History",
       context.text("記録", "History"),
       anchor::kBottomLeft,
       {40, 610},
       &kHistoryScene,
       ""},
      {"Compendium",
       context.text("図鑑", "Compendium"),
       anchor::kBottomRight,
       {-40, 610},
       &kCompendiumScene,
       "icon.deck"},
  };
  for (const auto& link : links) {
    // The array is local, so the action copies this pointer instead of referring to the link. The
    // names it points to are namespace constants and live as long as the program.
    const std::string* scene = link.scene;
    ui::Button& go = button(
        main, link.name, "", link.corner, link.at, {170, 170},
        [e, scene] { goTo(*e, *scene, false); }, palette::kPanel, link.icon);
    // Comparing addresses is enough, as an inline constant is one object across the program. The
    // history button has no icon and gets a calendar page with today's date instead.
    if (scene == &kHistoryScene) {
      calendar_page::build(go.gameObject(), context.language, e->device().localDate(), {110, 110});
    }
    // The caption is 240 wide and the button 170, so moving it by half the difference, 35, towards
    // the screen's edge centres it: x = 40 becomes 5, and x = -40 becomes -5.
    ui::Text& caption = label(
        main, std::string(link.name) + "Caption", link.caption, 32, link.corner,
        {link.at.x + (link.at.x < 0 ? 35.f : -35.f), link.at.y - 52}, {240, 48}, Color::white());
    caption.outlineWidth = 3;
    caption.outlineColor = Color::hex(0x1E1A2E);
  }
  // The behaviour sits on its own object, so the button is built with its action in one go.
  auto& holder = main.engine().createObject("DailyRunState", &main);
  auto& behaviour = holder.addBehaviour<DailyButton>(context);
  engine::Ref<DailyButton> ref(&behaviour);
  // The label is a placeholder until the behaviour's start() calls refresh() and writes the day.
  auto& daily = button(
      main, "DailyRun", "…", anchor::kTop, {0, -24}, {480, 150},
      [ref] {
        if (ref) ref->click();
      },
      palette::kGood, "icon.star");
  // The button needed the behaviour for its action and the behaviour needs the button to refresh
  // it, so this second link is made last.
  behaviour.button = daily.gameObject();
}

}  // namespace scenes
