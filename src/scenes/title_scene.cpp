/*
 * Assembles the title from several roots: a canvas with the main and mode panels, the menu
 * behaviour, the leaderboard sign-in, the ruby panel and the daily bonus. The builders create the
 * widgets, store references to them in TitleMenu and TitleTreasurePanel, and bind the taps back to
 * methods of those behaviours. buildTitleScene adds the scene basics and the settings panel around
 * this. It remembers which roots the title screen created, so a language change can destroy
 * exactly those and build them again.
 */
#include "scenes/title_scene.h"

#include <algorithm>
#include <vector>

#include "core/game_context.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/back_key.h"
#include "play/action_layer.h"
#include "presentation/audio/clip_library.h"
#include "presentation/button_sound_option.h"
#include "presentation/fade_panel.h"
#include "presentation/safe_area_canvas.h"
#include "presentation/scene_players.h"
#include "scenes/history_scene.h"
#include "scenes/scene_view.h"
#include "scenes/title_panels.h"
#include "screens/ruby_panel.h"
#include "screens/ruby_readout.h"
#include "screens/ruby_screen.h"
#include "screens/screen_widgets.h"
#include "screens/settings_panel.h"
#include "screens/title_menu.h"
#include "screens/title_treasure_panel.h"
#include "services/button_rank.h"
#include "services/button_share.h"
#include "services/games_service_manager.h"
#include "services/outside_links.h"
#include "velmora_version.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::actionButton;
using screen_widgets::button;
using screen_widgets::label;

/// A behaviour's method as a button action that is safe once the behaviour is gone.
template <class T, class F>
std::function<void()> call(T& behaviour, F method) {
  // The closure holds a reference that does not rely on the behaviour staying alive, and looks it
  // up again at each tap. This matters here because a language change destroys the title's objects
  // and builds new ones.
  engine::Ref<T> ref(&behaviour);
  return [ref, method] {
    if (auto* b = ref.get()) (b->*method)();
  };
}

/// A small round button whose behaviour T (on the button) runs on a tap, through the action
/// layer.
template <class T>
void serviceButton(engine::GameObject& main, const std::string& name, engine::Vec2 position,
                   const std::string& icon) {
  // Made without an action, because the behaviour that handles the tap lives on the button and can
  // only be added once the button exists. The action layer then binds the two under a name built
  // from panel and button, such as "MainPanel/Ranking". Renaming either object changes that name.
  ui::Button& b =
      button(main, name, "", anchor::kBottom, position, {150, 150}, nullptr, palette::kPanel, icon);
  auto& behaviour = b.gameObject().addBehaviour<T>();
  play::actionLayer(main.engine())
      .bindButton(b, play::Press{main.name() + "/" + name}, call(behaviour, &T::onClick));
}

// Needs the ruby panel and the daily bonus to be built already: it adds a listener to the first
// one's Close button and reads the second one's closed box picture. In return it stores the
// widgets it makes in `gm` and `box`.
void buildMainPanel(GameContext& context, engine::GameObject& canvas, TitleMenu& gm,
                    RubyPanel& rubyPanel, TitleTreasurePanel& box) {
  auto& main = canvas.engine().createObject("MainPanel", &canvas);
  ui::fillRect(main);
  main.addBehaviour<SafeAreaCanvas>();
  gm.mainPanel = main;

  actionButton(main, "Start", context.text("冒険に出る", "Start adventure"), anchor::kBottom,
               {0, 760}, {760, 170}, play::OpenModes{}, call(gm, &TitleMenu::switchActivePanel),
               palette::kAccent, "icon.play");
  auto& resume = actionButton(
      main, "Resume", context.text("続きから", "Resume"), anchor::kBottom, {0, 570}, {760, 160},
      play::ResumeRun{}, call(gm, &TitleMenu::clickSuspendButton), palette::kGood, "icon.stairs");
  // Starts hidden, and nothing in this builder shows it. That is left to the menu, which receives
  // the object on the next line.
  resume.gameObject().setActive(false);
  gm.suspendButtonObj = resume.gameObject();
  button(main, "PowerRelease", context.text("力の解放", "Power release"), anchor::kBottom, {0, 390},
         {760, 150}, call(rubyPanel, &RubyPanel::clickSwitchActivatePanel), Color::hex(0xC2185B),
         "ruby");

  addTitleHistoryButtons(context, main);

  // The row of small buttons: leaderboards, sharing, the two pages, sound, settings.
  const float y = 170, step = 200, first = -2.5f * step;
  // With a step of 200 the first position is -2.5 * 200 = -500, so the six buttons stand at -500,
  // -300, -100, 100, 300 and 500, evenly around the middle. Each is 150 wide, which leaves gaps of
  // 50. A seventh button would need a new `first` to keep the row centred.
  serviceButton<ButtonRank>(main, "Ranking", {first, y}, "icon.ranking");
  serviceButton<ButtonShare>(main, "Share", {first + step, y}, "icon.share");
  serviceButton<ButtonTwitter>(main, "Social", {first + 2 * step, y}, "icon.link");
  serviceButton<ButtonDeveloperPage>(main, "MoreGames", {first + 3 * step, y}, "icon.star");
  // The button gets an empty action of its own. ButtonSoundOption is added to the same object and
  // receives the icon's image, if the button has a child named "Icon".
  auto& sound = button(main, "Sound", "", anchor::kBottom, {first + 4 * step, y}, {150, 150}, {},
                       palette::kPanel, "icon.sound_on");
  auto& option = sound.gameObject().addBehaviour<ButtonSoundOption>(context.store);
  if (auto* icon = sound.gameObject().findChild("Icon"))
    option.imageObj = icon->getBehaviour<ui::Image>();
  // Plain pointers, copied into the action, so the engine and the context must both outlive the
  // button.
  engine::Engine* e = &canvas.engine();
  GameContext* game = &context;
  button(
      main, "Settings", "", anchor::kBottom, {first + 5 * step, y}, {150, 150},
      [e, game] { openSettings(*e, *game); }, palette::kPanel, "icon.settings");
  const char* captions[][2] = {{"ランキング", "Ranking"}, {"シェア", "Share"},
                               {"SNS", "Social"},         {"他のゲーム", "More games"},
                               {"サウンド", "Sound"},     {"設定", "Settings"}};
  // Caption i stands under button i, so the table must keep the order of the buttons above and the
  // bound must match its length. For i = 3, "More games" lands at -500 + 3 * 200 = 100, the place
  // of the "MoreGames" button. At 196 wide in steps of 200, neighbouring captions stay 4 units
  // apart.
  for (int i = 0; i < 6; ++i) {
    label(main, "Caption", context.text(captions[i][0], captions[i][1]), 28, anchor::kBottom,
          {first + static_cast<float>(i) * step, 122}, {196, 52}, Color::white());
  }
  // The version, small in the corner, for a player's report of a fault.
  label(main, "Version", std::string("v") + version::kText, 24, anchor::kBottomRight, {-24, 16},
        {240, 34}, Color::hex(0xFFFFFF, 0.6f))
      .alignment = ui::TextAnchor::LowerRight;

  // Rubies held, and the daily bonus box beside them.
  auto& purse = ui::createPanel(main, "Purse", anchor::kTopLeft, {24, -24}, {360, 120},
                                Color::hex(0x2A2040, 0.8f), 40);
  purse.outlineColor = Color::hex(0xF8C8DC);
  ui::createImage(purse.gameObject(), "Ruby", "ruby", anchor::kLeft, {14, 0}, {90, 90});
  ui::Text& rubies = label(purse.gameObject(), "Rubies", "0", 56, anchor::kRight, {-20, 0},
                           {230, 90}, Color::white());
  rubies.alignment = ui::TextAnchor::MiddleRight;
  rubies.bold = true;
  rubies.gameObject().addBehaviour<RubyReadout>(context);
  // The daily bonus gets the same text object that carries the RubyReadout.
  box.rubyUI = rubies.gameObject();
  // Back from the power release, the purse shows what the purchases left.
  if (auto* close = rubyPanel.gameObject().findChild("Close")) {
    // The listener sits on the ruby panel's button but writes to the purse, which is a different
    // object, so it checks that the purse still exists. It is added next to whatever the Close
    // button already does, and does not replace it. The readout keeps a number of its own, which
    // is why the profile's value is copied over here.
    engine::Ref<RubyReadout> purseRef(rubies.gameObject().getBehaviour<RubyReadout>());
    const GameContext* game = &context;
    close->getBehaviour<ui::Button>()->onClick.addListener([purseRef, game] {
      if (purseRef) purseRef->ruby = game->profile().getRuby();
    });
  }

  auto& boxButton = button(main, "DailyBox", "", anchor::kTopRight, {-24, -24}, {170, 170},
                           call(box, &TitleTreasurePanel::activatePanel), Color::hex(0x2A2040), "");
  // The picture is a separate child of the button, handed to the behaviour as `boxImageObj`, and
  // starts with the closed box.
  ui::Image& boxImage = ui::createImage(boxButton.gameObject(), "Box", box.closeBoxImage,
                                        anchor::kCenter, {0, 8}, {130, 130});
  // Lets the tap reach the button that lies under the picture.
  boxImage.raycastTarget = false;
  box.boxImageObj = boxImage.gameObject();
  label(main, "DailyCaption", context.text("今日のルビー", "Daily rubies"), 30, anchor::kTopRight,
        {-14, -196}, {200, 44}, Color::white());
}

// Builds the four mode rows from one table, then the ladder and the way back. Rows that can be
// locked, and the ladder, start hidden. Their objects are stored in `gm`, because this function
// does not check what the player has unlocked.
void buildModePanel(GameContext& context, engine::GameObject& canvas, TitleMenu& gm) {
  auto& e = canvas.engine();
  auto& modes = e.createObject("ModeSelectPanel", &canvas);
  ui::fillRect(modes);
  modes.addBehaviour<SafeAreaCanvas>();
  gm.modeSelectPanel = modes;
  label(modes, "Title", context.text("モード選択", "Choose a mode"), 80, anchor::kTop, {0, -140},
        {1000, 120}, Color::white())
      .bold = true;

  // The member pointers let one loop fill different fields of TitleMenu: for the Hard row,
  // `gm.*(r.text)` writes `gm.hardText`. A null `panel` marks a mode that has no lock, so its
  // hints stay empty. `mode` goes into the recorded action while `click` is what runs, so both
  // must name the same mode.
  struct Row {
    const char *ja, *en, *hintJa, *hintEn;
    Mode mode;
    void (TitleMenu::*click)();
    engine::ObjectRef TitleMenu::*panel;
    engine::ObjectRef TitleMenu::*text;
    Color color;
  };
  const Row rows[] = {
      {"ノーマル", "Normal", "", "", Mode::Normal, &TitleMenu::clickNormalStartButton, nullptr,
       &TitleMenu::normalText, palette::kGood},
      {"ハード", "Hard", "ノーマルをクリアで解放", "Clear Normal to unlock", Mode::Hard,
       &TitleMenu::clickHardStartButton, &TitleMenu::hardPanel, &TitleMenu::hardText,
       palette::kDanger},
      {"ノーマル 力の解放なし", "Normal, no power", "ノーマルをクリアで解放",
       "Clear Normal to unlock", Mode::NormalNoPower, &TitleMenu::clickNormalNoPowerStartButton,
       &TitleMenu::normalNoPowerPanel, &TitleMenu::normalNoPowerText, palette::kSky},
      {"ハード 力の解放なし", "Hard, no power", "力の解放なしのノーマルをクリアで解放",
       "Clear Normal without power to unlock", Mode::HardNoPower,
       &TitleMenu::clickHardNoPowerStartButton, &TitleMenu::hardNoPowerPanel,
       &TitleMenu::hardNoPowerText, Color::hex(0x7E57C2)},
  };
  // The rows start at -290, -560, -830 and -1100. Each is 250 high in steps of 270, which leaves
  // gaps of 20. The ladder's -1370 is the next step, -290 - 4 * 270, so a fifth row would land on
  // it.
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    const float y = -290.f - i * 270.f;
    // The lock plate has the same place and size as the row created after it. The plate stays
    // active while the row starts hidden, so the player sees the lock and its hint until the row
    // is switched on.
    if (r.panel) {
      auto& lock = ui::createPanel(modes, "Locked", anchor::kTop, {0, y}, {1160, 250},
                                   Color::hex(0x3A3350, 0.9f), 40);
      ui::createImage(lock.gameObject(), "Lock", "icon.lock", anchor::kLeft, {40, 0}, {130, 130});
      label(lock.gameObject(), "Hint", context.text(r.hintJa, r.hintEn), 42, anchor::kRight,
            {-40, 0}, {900, 200}, Color::hex(0xD8D0F0));
    }
    auto& row = ui::createPanel(modes, std::string("Mode") + r.en, anchor::kTop, {0, y},
                                {1160, 250}, palette::kPanel, 40);
    actionButton(row.gameObject(), "Start", context.text(r.ja, r.en), anchor::kLeft, {30, 0},
                 {600, 200}, play::ChooseMode{r.mode}, call(gm, r.click), r.color, "icon.play");
    ui::Text& best = label(row.gameObject(), "Best", "", 40, anchor::kRight, {-30, 0}, {480, 200});
    best.alignment = ui::TextAnchor::MiddleLeft;
    // Starts empty. Through the member pointer the menu gets the text object that belongs to this
    // mode.
    gm.*(r.text) = best.gameObject();
    if (r.panel) {
      gm.*(r.panel) = row.gameObject();
      row.gameObject().setActive(false);
    }
  }
  // The veterans' ladder, under Hard: shown once a Hard clear has opened it.
  auto& ladder =
      ui::createPanel(modes, "Ladder", anchor::kTop, {0, -1370}, {1160, 230}, palette::kPanel, 40);
  // The two steps side by side, so a key or a controller moves from one to the other.
  button(ladder.gameObject(), "Lower", "-", anchor::kRight, {-200, 0}, {160, 160},
         call(gm, &TitleMenu::lowerLadderLevel), palette::kDanger);
  // Both buttons hang from the right edge, at -200 and -20. They are 180 apart and 160 wide, which
  // leaves a gap of 20.
  button(ladder.gameObject(), "Raise", "+", anchor::kRight, {-20, 0}, {160, 160},
         call(gm, &TitleMenu::raiseLadderLevel), palette::kDanger);
  ui::Text& ladderText =
      label(ladder.gameObject(), "Level", "", 40, anchor::kLeft, {30, 0}, {770, 210});
  gm.ladderPanel = ladder.gameObject();
  gm.ladderText = ladderText.gameObject();
  // Hides the text and both step buttons together, since all three are children of the ladder.
  ladder.gameObject().setActive(false);

  // Runs the same menu method as "Start" on the main panel, so one method serves both directions.
  // The recorded actions still differ: OpenModes there, CloseModes here.
  actionButton(modes, "Back", context.text("戻る", "Back"), anchor::kBottom, {0, 120}, {560, 160},
               play::CloseModes{}, call(gm, &TitleMenu::switchActivePanel), palette::kSky,
               "icon.back")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  // The title opens on the main panel. The menu already holds this object as `modeSelectPanel`.
  modes.setActive(false);
}

}  // namespace

// Creates several roots, not one, so a caller that wants to remove the screen has to collect them
// all. The references in the result belong to behaviours on those roots and end with them, for
// instance at a language change.
TitleView buildTitleScreen(engine::Engine& engine, GameContext& context) {
  auto& canvas = ui::createCanvas(engine, "TitleCanvas", 0);
  ui::Image& backdrop =
      ui::createImage(canvas, "Backdrop", "bg.universe", anchor::kCenter, {0, 0}, {0, 0});
  // The backdrop is created with no size and then stretched over the canvas. Keeping its aspect
  // would leave uncovered strips on screens of another shape.
  backdrop.preserveAspect = false;
  ui::fillRect(backdrop.gameObject());

  auto& managerObj = engine.createObject("TitleMenu");
  auto& menu = managerObj.addBehaviour<TitleMenu>(context);
  // Signs the player in to the leaderboards when the title starts (once per process).
  engine.createObject("GamesServiceManager").addBehaviour<GamesServiceManager>();
  menu.illustration = buildTitleIllustration(context, canvas);

  // These two come before the main panel, which takes both. Their sorting orders of 20 and 25 put
  // them in front of the title canvas at 0, with the daily bonus foremost.
  auto& rubyPanel = buildRubyPanel(engine, context, 20);
  auto& box = buildDailyBonus(engine, context, 25);
  buildMainPanel(context, canvas, menu, rubyPanel, box);
  buildModePanel(context, canvas, menu);
  return {menu, rubyPanel, box};
}

// The order of the steps decides what survives a language change: the basics are made before the
// first list of roots is taken and the settings panel after the second, so neither counts as part
// of the title screen.
void buildTitleScene(engine::Engine& engine, GameContext& context) {
  addSceneBasics(engine, context, "ヴェルモラ", "Velmora");
  // The first battle's sounds are made while the player reads the title, so no frame of that
  // battle waits for them (a game without a sound device never makes them).
  if (auto* audio = engine.getSystem<engine::audio::AudioSystem>(); audio && audio->hasDevice()) {
    auto& clips = sound::ClipLibrary::of(engine);
    clips.prepareBehind(clips.battleClips());
  }
  // `auto` makes a copy here, so the list stays as it was while the title screen adds its roots.
  // Comparing the two lists finds every new root without buildTitleScreen having to report them.
  auto before = engine.roots();
  buildTitleScreen(engine, context);
  // The title's texts are made in the language of the moment: a language change rebuilds
  // them under the open settings panel.
  std::vector<engine::ObjectRef> built;
  for (auto* root : engine.roots()) {
    if (std::find(before.begin(), before.end(), root) == before.end()) built.emplace_back(*root);
  }
  // Must stay below the loop above. Otherwise the panel's own roots would be in `built`, and
  // changing the language would destroy the panel the player has open.
  auto& settings = buildSettingsPanel(engine, context);
  // The callback owns its copy of `built` and replaces it at each change, which is why it is
  // mutable. The engine and the context are held by reference and must outlive the settings panel.
  settings.onLanguageChanged = [&engine, &context, built]() mutable {
    for (auto& ref : built) {
      // A root may already be gone by the time the language changes, and is then skipped.
      if (auto* root = ref.get()) engine.destroy(*root);
    }
    built.clear();
    // Taken after the old roots are destroyed and before the new ones are made. An old root that
    // were still listed at this moment would be in `keep`, so it could not be mistaken for a new
    // one.
    auto keep = engine.roots();
    buildTitleScreen(engine, context);
    for (auto* root : engine.roots()) {
      if (std::find(keep.begin(), keep.end(), root) == keep.end()) built.emplace_back(*root);
    }
  };
}

// Shows the settings over a complete title. The title has to be built first, because that also
// creates the fade panel and the settings panel. Switching off the fade's children uncovers the
// scene at once, and the step is skipped when there is no fade panel.
void buildSettingsScene(engine::Engine& engine, GameContext& context) {
  buildTitleScene(engine, context);
  if (auto* fade = ScenePlayers::of(engine).fade.get()) {
    for (auto* child : fade->gameObject().children()) child->setActive(false);
  }
  openSettings(engine, context);
}

}  // namespace scenes
