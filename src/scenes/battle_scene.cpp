/*
 * Builds the battle scene in code: field, hero, canvas with its bars and card slots, panels, talk
 * objects and the game manager, all wired together by reference. Small helpers each create one
 * part and return or store what later parts need, and buildBattleSceneView calls them in
 * dependency order. The manager is created late, receives the hero, canvas and sounds, and only
 * then hands out the shared references that the hero and the hands use. Callbacks that outlive the
 * build hold engine::Ref handles and test them before use, so a destroyed target makes them do
 * nothing or report the battle as over.
 */
#include "scenes/battle_scene.h"

#include <array>
#include <string>

#include "battle/battle_effects.h"
#include "battle/battle_game_manager.h"
#include "battle/battle_layers.h"
#include "battle/battle_prefabs.h"
#include "battle/card_cursor.h"
#include "battle/deck_control.h"
#include "battle/field_view.h"
#include "battle/hand.h"
#include "battle/hero_hit_log.h"
#include "battle/hud/attacker_marker.h"
#include "battle/hud/battle_bars.h"
#include "battle/hud/battle_feedback.h"
#include "battle/hud/battle_pictures.h"
#include "battle/hud/camera_shake.h"
#include "battle/hud/grid_control.h"
#include "battle/hud/speed_toggle.h"
#include "battle/hud/value_readout.h"
#include "battle/player_unit.h"
#include "core/game_context.h"
#include "core/run_history.h"
#include "core/settings.h"
#include "dialogue/talk_scene.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/back_key.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "play/action_layer.h"
#include "presentation/localized_text.h"
#include "presentation/se_manager.h"
#include "scenes/scene_view.h"
#include "screens/battle_panels.h"
#include "screens/pause_panel.h"
#include "screens/result_panel.h"
#include "screens/settings_panel.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// World layout: the camera shows x -6.4..6.4 and y -9.6..9.6; the card bar covers the bottom
// 4 units, the readouts the top 1.7.
constexpr Vec3 kHeroPosition{0, -4.5f, 0};
// Canvas layout (1280 x 1920, origin bottom-left).
constexpr float kBarHeight = 400;
constexpr float kTopBarHeight = 170;
constexpr Vec2 kSlotSize{240, 340};
// Slot centres fall at x 360, 622, 884 and 1146. With cards 240 wide, the first starts at 240,
// clear of the energy box that ends at 220, and the fourth ends at 1266, inside the 1280 canvas.
// Change the step, the slot size or the energy box together.
constexpr float kFirstSlotX = 360;
constexpr float kSlotStep = 262;
constexpr Color kBarColor = Color::hex(0x2B1D14, 0.92f);
constexpr Color kTopBarColor = Color::hex(0x1B1410, 0.72f);
constexpr Color kReadout = Color::hex(0xFFF3D6);
// Over every panel of the battle, the deck list (40) included.
constexpr int kPauseOrder = 45;

// Creates the four field pictures as children of the grid, each the size of the camera's view, and
// hands them to GridControl. None is shown here, as every one is set inactive.
void addBackgrounds(engine::Engine& engine, const RunState& run) {
  auto& grid = engine.createObject("Grid");
  auto& ctrl = grid.addBehaviour<GridControl>(run);
  const std::array<const char*, 4> pictures{"bg.field1", "bg.field2", "bg.field3", "bg.universe"};
  for (size_t i = 0; i < pictures.size(); ++i) {
    auto& bg = engine.createObject(pictures[i], &grid);
    auto& s = bg.addBehaviour<engine::Sprite>();
    s.picture = pictures[i];
    s.size = {12.8f, 19.2f};
    // Far below the other world sprites made here (the arrow at 8, the range circle at 50), so the
    // field stays behind them.
    s.sortingOrder = -100;
    bg.setActive(false);
    // The first three pictures fill tileMaps by index, so their order in the array matters; the
    // fourth has a field of its own.
    if (i < 3) {
      ctrl.tileMaps[i] = bg;
    } else {
      ctrl.universe = bg;
    }
  }
}

// The PlayerUnit is added before its parts because buildUnitParts needs the behaviour as well as
// the object.
PlayerUnit& addHero(engine::Engine& engine, GameContext& context) {
  auto& o = engine.createObject("Player");
  o.setPosition(kHeroPosition);
  auto& hero = o.addBehaviour<PlayerUnit>(context);
  battle_prefabs::buildUnitParts(o, hero);
  return hero;
}

// Creates an empty text and a ValueReadout on the same object that points back at it. The id
// selects the value, so a new readout needs only another call with its own id.
ui::Text& readout(const GameContext& context, GameObject& parent, const std::string& name,
                  Vec2 anchorAt, Vec2 position, Vec2 size, ValueReadout::UIID id,
                  float fontSize = 50) {
  ui::Text& text = ui::createText(parent, name, "", fontSize, anchorAt, position, size, kReadout);
  text.bold = true;
  text.shrinkToFit = true;
  text.outlineWidth = 3;
  auto& disp = text.gameObject().addBehaviour<ValueReadout>(context);
  disp.uiid = id;
  disp.text = &text;
  return text;
}

// The top bar's readouts, and its two buttons: the game speed and the pause.
struct TopBar {
  GameObject* bar = nullptr;
  GameObject* speedLabel = nullptr;
  ui::Button* speedButton = nullptr;
  ui::Button* pauseButton = nullptr;
};

// Lays the bar out from the left in canvas units: stage 16 to 206, HP 210 to 512, gold 516 to 728,
// speed 738 to 858, pause 868 to 988. The deck count is placed from the right edge and begins at
// 995, so widening anything on the left soon runs into it.
TopBar addTopBar(const GameContext& context, GameObject& canvas) {
  auto& bar = ui::createImage(canvas, "TopBar", "", anchor::kTop, {0, 0}, {1280, kTopBarHeight});
  bar.setColor(kTopBarColor);
  bar.raycastTarget = false;
  GameObject& b = bar.gameObject();
  readout(context, b, "Stage", anchor::kLeft, {16, 0}, {190, 100}, ValueReadout::UIID::STAGE, 52);
  ui::createImage(b, "HpIcon", "icon.hp", anchor::kLeft, {210, 0}, {70, 70}).raycastTarget = false;
  readout(context, b, "Hp", anchor::kLeft, {282, 0}, {230, 100}, ValueReadout::UIID::HP);
  ui::createImage(b, "GoldIcon", "icon.coin", anchor::kLeft, {516, 0}, {70, 70}).raycastTarget =
      false;
  readout(context, b, "Gold", anchor::kLeft, {588, 0}, {140, 100}, ValueReadout::UIID::GOLD);
  TopBar out;
  out.bar = &b;
  out.speedButton = &ui::createButton(b, "Speed", "1\u00d7", anchor::kLeft, {738, 0}, {120, 120},
                                      {}, Color::hex(0x3E6C8C));
  // Found by the child name "Label"; addPauseAndSpeed dereferences this pointer without a test, so
  // the button must have a child of that name.
  out.speedLabel = out.speedButton->gameObject().findChild("Label");
  out.pauseButton = &ui::createButton(b, "Pause", "", anchor::kLeft, {868, 0}, {120, 120}, {},
                                      Color::hex(0x6B5A86), battle_pictures::kPauseIcon);
  // The deck icon of the panels sits at the top right; its card count just left of it, named
  // underneath so the number does not read as a stray figure.
  readout(context, b, "Deck", anchor::kRight, {-175, 16}, {110, 64}, ValueReadout::UIID::Deck, 44);
  ui::Text& caption = keepWords(
      ui::createText(b, "DeckCaption", "", 26, anchor::kRight, {-175, -34}, {110, 36}, kReadout),
      context.words("デッキ", "Deck"));
  caption.shrinkToFit = true;
  caption.outlineWidth = 2;
  return out;
}

// One slot of the card bar: a card face with the picture, and a cost badge.
Hand& addSlot(GameContext& context, GameObject& bar, int index, GameObject& canvas,
              GameObject& circle) {
  const float x = kFirstSlotX + kSlotStep * static_cast<float>(index);
  auto& face = ui::createPanel(bar, "Hand" + std::to_string(index), anchor::kBottomLeft,
                               {x - kSlotSize.x / 2, 30}, kSlotSize, Color::hex(0xFFF8EC), 28);
  GameObject& slot = face.gameObject();
  // Held by its centre, so the card sits under the finger and plays where it is released.
  auto* rect = slot.getBehaviour<ui::RectTransform>();
  // The panel was placed by its bottom-left corner, so moving the pivot to the centre requires a
  // new position as well, or the card would shift by half its size. For slot 0 the corner (240,
  // 30) becomes the centre (360, 200).
  rect->pivot = {0.5f, 0.5f};
  rect->setAnchoredPosition({x, 30 + kSlotSize.y / 2});
  auto& picture =
      ui::createImage(slot, "Picture", "", anchor::kCenter, {0, 20}, {kSlotSize.x - 30, 220});
  // The picture, badge and note let input through, so a press on them reaches the card face
  // beneath.
  picture.raycastTarget = false;
  auto& badge = ui::createPanel(slot, "CostBadge", anchor::kTopLeft, {-14, 14}, {100, 100},
                                Color::hex(0x2E7DD7), 50);
  badge.raycastTarget = false;
  ui::Text& cost = ui::createText(badge.gameObject(), "Cost", "", 60, anchor::kCenter, {0, 0},
                                  {100, 100}, Color::white());
  cost.bold = true;
  cost.outlineWidth = 3;
  cost.outlineColor = Color::hex(0x12305A);

  // Over the card, saying why a drop did not play it.
  auto& note = ui::createPanel(slot, "RefusalNote", anchor::kTop, {0, 90}, {kSlotSize.x + 40, 80},
                               Color::hex(0x5A2030), 30);
  note.raycastTarget = false;
  ui::Text& noteWords = ui::createText(note.gameObject(), "Label", "", 40, anchor::kCenter, {0, 0},
                                       {kSlotSize.x + 20, 70}, Color::white());
  noteWords.bold = true;
  noteWords.shrinkToFit = true;
  note.gameObject().setActive(false);

  // Added once the slot's pieces exist, then pointed at each of them. Its battle references are
  // still unset here; buildBattleSceneView fills them in after the manager is made.
  auto& hand = slot.addBehaviour<Hand>(context);
  hand.refusalNote = note.gameObject();
  hand.handImage = picture.gameObject();
  hand.costText = cost.gameObject();
  hand.canvasObject = canvas;
  hand.circleObject = circle;
  hand.panelImage = &face;
  return hand;
}

// Builds the energy box and the card slots, registers the slots with the deck, and returns the
// energy text's object, which the talk manager and the game manager both receive.
GameObject& addCardBar(GameContext& context, GameObject& canvas, DeckControl& deck,
                       GameObject& circle) {
  auto& bar = ui::createImage(canvas, "CardBar", "", anchor::kBottom, {0, 0}, {1280, kBarHeight});
  bar.setColor(kBarColor);
  GameObject& b = bar.gameObject();

  // The energy readout at the bar's left end.
  auto& energyBox =
      ui::createPanel(b, "EnergyBox", anchor::kLeft, {20, 0}, {200, 300}, Color::hex(0x3D2A1C), 30);
  energyBox.raycastTarget = false;
  ui::createImage(energyBox.gameObject(), "EnergyIcon", "icon.energy", anchor::kTop, {0, -20},
                  {110, 110})
      .raycastTarget = false;
  ui::Text& energy = ui::createText(energyBox.gameObject(), "Energy", "0", 110, anchor::kBottom,
                                    {0, 20}, {190, 150}, Color::hex(0xFFE066));
  energy.bold = true;
  energy.outlineWidth = 5;
  energy.outlineColor = Color::hex(0x5A3A00);

  // Four slots are made although the base hand has three, so an extra slot from a treasure needs
  // no building later. They are appended in left-to-right order, which makes the index in
  // handObjects the slot's number.
  for (int i = 0; i < 4; ++i) {
    Hand& hand = addSlot(context, b, i, canvas, circle);
    deck.handObjects.emplace_back(hand.gameObject());
  }
  // Index 3 is valid because the loop above has just added four entries. The slot starts hidden
  // and is also stored as fourthHandPanel, so the deck can reach it apart from the others.
  GameObject* fourth = deck.handObjects[3].get();
  fourth->setActive(false);
  deck.fourthHandPanel = *fourth;
  return energy.gameObject();
}

// The play area: the whole field above the card bar catches the released cards.
GameObject& addDropField(GameObject& canvas) {
  // Spans the gap between the two bars: 1920 - 400 - 170 = 1350 units high, from y 400 up to 1750.
  auto& field = ui::createImage(canvas, "DropField", "", anchor::kBottom, {0, kBarHeight},
                                {1280, 1920 - kBarHeight - kTopBarHeight});
  // Invisible but still a raycast target, unlike the decorative images, since it has to catch the
  // cards dropped on it. The tag is how it is told apart from other objects.
  field.setColor(Color::clear());
  field.gameObject().setTag(Hand::kDropFieldTag);
  // First among its siblings, so whatever else is on the canvas lies over it and gets input before
  // it.
  field.gameObject().setAsFirstSibling();
  return field.gameObject();
}

// The single circle is shared by all four hands, each of which gets a reference to it in addSlot.
// It starts hidden, and its order of 50 puts it over the field and the arrow.
GameObject& addRangeCircle(engine::Engine& engine) {
  auto& o = engine.createObject("RangeCircle");
  o.addBehaviour<TargetMarks>();
  auto& s = o.addBehaviour<engine::Sprite>();
  s.picture = "shape.disc";
  s.size = {6, 6};
  s.sortingOrder = 50;
  s.setColor({1, 0.95f, 0.6f, 0.28f});
  o.setActive(false);
  return o;
}

// The low-HP vignette over the field (under the bars), and the entry marker.
void addFieldMarks(engine::Engine& engine, GameContext& context, GameObject& canvas,
                   BattleGameManager& gm, PlayerUnit& hero, bool reducedMotion) {
  // Round the field between the bars, under them.
  auto& vignette =
      ui::createImage(canvas, "LowHpVignette", battle_pictures::kVignette, anchor::kBottom,
                      {0, kBarHeight}, {1280, 1920 - kBarHeight - kTopBarHeight});
  // Stretched to fill the 1280 x 1350 field instead of keeping the picture's shape, so its edges
  // meet the bars.
  vignette.preserveAspect = false;
  // It covers the whole drop field, so it must not take the input meant for what lies there.
  vignette.raycastTarget = false;
  vignette.gameObject().setAsFirstSibling();
  vignette.gameObject().setActive(false);
  auto& entry = ui::createImage(canvas, "EntryMarker", battle_pictures::kEntryMark,
                                anchor::kBottomLeft, {0, 0}, {96, 96});
  entry.raycastTarget = false;
  // With the pivot in the middle, a position given to the marker means its centre and not its
  // corner.
  if (auto* r = entry.gameObject().getBehaviour<ui::RectTransform>()) r->pivot = {0.5f, 0.5f};
  entry.gameObject().setActive(false);

  auto& feedback = engine.createObject("BattleFeedback");
  engine::Ref<BattleGameManager> gmRef(&gm);
  // A manager that is gone counts as a finished battle, so the warning has a clear answer while
  // the scene is being torn down.
  auto over = [gmRef] { return !gmRef || gmRef->isGameEnd; };
  auto& low = feedback.addBehaviour<LowHpWarning>(reducedMotion);
  low.vignette = vignette.gameObject();
  low.hero = &hero;
  low.battleOver = over;
  auto& marker = feedback.addBehaviour<EntryMarker>();
  marker.manager = &gm;
  marker.marker = entry.gameObject();
  marker.canvasObject = canvas;

  // The arrow round the hero towards an attacker out of the way, and its words.
  GameObject& arrow = engine.createObject("AttackerArrow");
  auto& arrowSprite = arrow.addBehaviour<engine::Sprite>();
  arrowSprite.picture = battle_pictures::kFoeBadge;
  arrowSprite.size = {0.7f, 0.7f};
  arrowSprite.sortingOrder = 8;
  arrow.setActive(false);
  ui::Text& words = ui::createText(canvas, "AttackerWords", "", 40, anchor::kBottomLeft, {0, 0},
                                   {760, 60}, battle_pictures::kFoeSide);
  words.bold = true;
  words.outlineWidth = 4;
  words.outlineColor = Color::hex(0x2A0A05);
  // Kept to one line; a long text shrinks to the 760 width instead of breaking into a second row.
  words.wrap = false;
  words.shrinkToFit = true;
  if (auto* r = words.gameObject().getBehaviour<ui::RectTransform>()) r->pivot = {0.5f, 0.5f};
  words.gameObject().setActive(false);
  // The three behaviours sit on the BattleFeedback object and not on the images they drive, which
  // start inactive; hiding an image therefore leaves its driver's own object active.
  auto& attacker = feedback.addBehaviour<AttackerMarker>(context);
  attacker.hero = &hero;
  attacker.arrow = arrow;
  attacker.words = words.gameObject();
  attacker.canvasObject = canvas;
}

// Under the top bar at the left, clear of the three entry points and the boss's place: the
// enemies left (ordinary stages) or the boss's name and HP; the banner of a fallen boss in the
// field's middle.
void addBattleBars(engine::Engine& engine, GameContext& context, GameObject& canvas,
                   BattleGameManager& gm, SEManager& sounds, bool reducedMotion) {
  constexpr Color kShade{0.08f, 0.06f, 0.1f, 0.72f};
  // Twelve units below the top bar: y is -(170 + 12) = -182 from the canvas top.
  constexpr Vec2 kAt{20, -(kTopBarHeight + 12)};
  constexpr float kWidth = 262;
  // The wave panel and the boss panel share one place and width and both start hidden, so no more
  // than one of them should be shown at a time.
  ui::Image& wave =
      ui::createPanel(canvas, "EnemiesLeft", anchor::kTopLeft, kAt, {kWidth, 92}, kShade, 22);
  wave.raycastTarget = false;
  wave.outlineWidth = 0;
  ui::Text& left = ui::createText(wave.gameObject(), "Label", "", 40, anchor::kTop, {0, -6},
                                  {kWidth - 24, 50}, Color::white());
  left.bold = true;
  left.shrinkToFit = true;
  ui::createGauge(wave.gameObject(), "Gauge", anchor::kBottom, {0, 12}, {kWidth - 36, 18},
                  battle_pictures::kFoeSide);
  wave.gameObject().setActive(false);

  ui::Image& boss =
      ui::createPanel(canvas, "BossBar", anchor::kTopLeft, kAt, {kWidth, 96}, kShade, 22);
  boss.raycastTarget = false;
  boss.outlineWidth = 0;
  ui::Text& name = ui::createText(boss.gameObject(), "Name", "", 38, anchor::kTop, {0, -6},
                                  {kWidth - 24, 48}, battle_pictures::kFoeSide);
  name.bold = true;
  name.outlineWidth = 3;
  name.outlineColor = Color::hex(0x2A0A05);
  name.shrinkToFit = true;
  ui::Gauge& bossHp = ui::createGauge(boss.gameObject(), "Gauge", anchor::kBottom, {0, 12},
                                      {kWidth - 36, 24}, battle_pictures::kFoeSide);
  // Only the boss gauge gets this; the enemies-left gauge above stays plain.
  battle_effects::addLastHitChunk(bossHp.gameObject());
  boss.gameObject().setActive(false);

  ui::Text& banner = ui::createText(canvas, "BossDefeated", "", 110, anchor::kCenter, {0, 160},
                                    {1200, 170}, Color::hex(0xFFE14D));
  banner.bold = true;
  banner.outlineWidth = 8;
  banner.outlineColor = Color::hex(0x3A1600);
  banner.wrap = false;
  banner.shrinkToFit = true;
  banner.gameObject().setActive(false);

  // Kept on an object of its own, apart from the three hidden pieces, and given references to them
  // so that it can switch them.
  auto& bars = engine.createObject("BattleBars").addBehaviour<BattleBars>(context, reducedMotion);
  bars.manager = &gm;
  bars.sounds = &sounds;
  bars.waveBar = wave.gameObject();
  bars.bossBar = boss.gameObject();
  bars.banner = banner.gameObject();
}

// The pause menu, the speed button and the badge that says a list holds the battle still.
void addPauseAndSpeed(engine::Engine& engine, GameContext& context, const TopBar& top,
                      BattleGameManager& gm) {
  engine::Ref<BattleGameManager> gmRef(&gm);
  PausePanel& pause = buildPausePanel(engine, context, kPauseOrder);
  // Pausing is refused once the battle has ended or the manager is gone, the opposite of the
  // battleOver tests used elsewhere in this builder.
  pause.canPause = [gmRef] { return gmRef && !gmRef->isGameEnd; };
  pause.backToTitle = [gmRef] {
    if (gmRef) gmRef->suspendToTitle();
  };
  // The settings open over the pause menu, which stays open beneath them.
  pause.openSettings = [&engine, &context] { openSettings(engine, context); };
  engine::Ref<PausePanel> pauseRef(&pause);
  // Bound through the action layer with a named action, not straight to the button. The reference
  // is tested because the binding may outlive the panel.
  play::actionLayer(engine).bindButton(*top.pauseButton, play::PauseBattle{}, [pauseRef] {
    if (pauseRef) pauseRef->open();
  });
  top.pauseButton->gameObject().addBehaviour<ui::BackKey>();

  auto& speed = top.bar->addBehaviour<SpeedToggle>(context);
  speed.label = *top.speedLabel;
  speed.battleOver = [gmRef] { return !gmRef || gmRef->isGameEnd; };
  engine::Ref<SpeedToggle> speedRef(&speed);
  play::actionLayer(engine).bindButton(*top.speedButton, play::Press{"TopBar/Speed"}, [speedRef] {
    if (speedRef) speedRef->cycle();
  });

  // One below the pause menu: at 44 the badge shows over the deck list (40) but is covered by the
  // menu at 45.
  auto& badgeCanvas = ui::createCanvas(engine, "PausedBadgeCanvas", kPauseOrder - 1);
  // In the right end of the lists' title band, clear of their tiles and buttons.
  ui::Image& badge = ui::createPanel(badgeCanvas, "PausedBadge", anchor::kTopRight, {-24, -25},
                                     {300, 90}, Color::hex(0x4A3A66), 45);
  badge.raycastTarget = false;
  ui::Text& words = keepWords(ui::createText(badge.gameObject(), "Label", "", 44, anchor::kCenter,
                                             {0, 0}, {280, 80}, kReadout),
                              context.words("一時停止中", "Paused"));
  words.bold = true;
  words.shrinkToFit = true;
  badge.gameObject().setActive(false);
  // The behaviour goes on the canvas, which stays active, because the badge itself starts hidden.
  badgeCanvas.addBehaviour<PausedBadge>().badge = badge.gameObject();
}

}  // namespace

// The order of the steps carries the dependencies: the circle and the deck come before the card
// bar that uses them, the hero before the panels that heal it, and the manager before the marks,
// bars and pause menu that watch it. Move a step only after checking what it takes as arguments.
BattleSceneView buildBattleSceneView(engine::Engine& engine, GameContext& context) {
  const std::string stage = std::to_string(context.run.stage());
  SEManager& sounds = addSceneBasics(engine, context, "ステージ " + stage, "Stage " + stage).sounds;
  field_view::install(engine);
  auto& physics = engine::physics::PhysicsWorld::of(engine);
  // The layers are named before addHero builds the first unit.
  physics.nameLayer(battle_layers::kEnemyLayerNum, battle_layers::kEnemyLayer);
  physics.nameLayer(battle_layers::kFriendLayerNum, battle_layers::kFriendLayer);

  addBackgrounds(engine, context.run);
  PlayerUnit& hero = addHero(engine, context);

  auto& canvas = ui::createCanvas(engine, "MainCanvas", 0);
  GameObject& dropField = addDropField(canvas);
  const TopBar top = addTopBar(context, canvas);
  GameObject& circle = addRangeCircle(engine);
  auto& deckObject = engine.createObject("Deck");
  auto& deck = deckObject.addBehaviour<DeckControl>(context);
  deck.dropField = dropField;
  GameObject& energy = addCardBar(context, canvas, deck, circle);
  deckObject.addBehaviour<CardCursor>();  // the hand by controller and keyboard

  // A stage clear may heal the hero (treasure effects); the panels know only this hook.
  BattlePanels panels =
      buildBattlePanels(engine, context, [heroRef = engine::Ref<PlayerUnit>(&hero)](int amount) {
        if (heroRef) heroRef->increaseHp(amount);
      });
  TalkManager& talk = buildTalkObjects(engine, context, battleTalkLayout());
  talk.energyObj = energy;

  auto& gmObject = engine.createObject("GameManager");
  auto& gm = gmObject.addBehaviour<BattleGameManager>(context);
  // The talk objects are made before the manager exists, so the link to the battle is completed
  // here.
  talk.useBattle(gm, gmObject);
  // The hero, canvas and sounds are set before refs() is called below; give the manager anything
  // else refs() should carry before that call too.
  gm.playerObject = hero.gameObject();
  gm.canvasObject = canvas;
  gm.seManager = &sounds;
  // Everything made in the battle is handed these; nothing looks them up.
  const BattleRefs refs = gm.refs();
  hero.useRefs(refs);
  // Covers the hidden fourth slot as well, so it is ready if it is shown later. The lookup is not
  // tested for null: addSlot gives every object in this list a Hand.
  for (const engine::ObjectRef& slot : deck.handObjects) slot->getBehaviour<Hand>()->battle = refs;
  gm.energyUI = energy;
  gm.talkManager = talk.gameObject();
  gm.resultPanel = panels.resultPanel;
  // If the panel has no ResultPanel behaviour, showResult is left as it was.
  if (auto* result = panels.resultPanel->getBehaviour<ResultPanel>()) {
    engine::Ref<ResultPanel> resultRef(result);
    gm.showResult = [resultRef] {
      if (resultRef) resultRef->show();
    };
  }
  gm.gameoverPanel = panels.gameoverPanel;

  // Read once while the scene is built and passed by value to the low-HP warning, the battle bars
  // and the camera shake, so all three start from the same setting.
  const bool reducedMotion = Settings::load(context.store).reducedMotion;
  battle_pictures::install(engine);
  addFieldMarks(engine, context, canvas, gm, hero, reducedMotion);
  addBattleBars(engine, context, canvas, gm, sounds, reducedMotion);
  addPauseAndSpeed(engine, context, top, gm);
  // A scene without a main camera simply gets no shake.
  if (auto* camera = engine::Camera::main(engine)) {
    camera->gameObject().addBehaviour<CameraShake>(reducedMotion);
  }
  // Hands back the pieces a caller may want to drive or inspect, so it need not search the scene
  // for them by name.
  return {hero, deck, gm, energy, circle};
}

// The full entry point: it starts the hit log, then builds the view. Calling buildBattleSceneView
// directly gives the same scene without starting a log, so the snapshot has to stay ahead of the
// build here.
BattleSceneView buildBattleScene(engine::Engine& engine, GameContext& context) {
  // What a rematch of this battle starts from, and a fresh ring for its hits. The generator is
  // taken here, as the scene builds, so every draw of the battle comes after it.
  HeroHitLog::of(engine).startBattle(
      run_history::snapshotText(context.run.suspension(), context.random.stateText()));
  return buildBattleSceneView(engine, context);
}

}  // namespace scenes
