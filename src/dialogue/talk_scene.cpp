/*
 * Turns a layout description into the live objects of a dialogue. A scene picks one of the two
 * ready layouts, or fills its own, and passes it to the builder, which creates a manager object, a
 * speaker in the world and a canvas with the bubble and its line. The optional parts follow the
 * layout's flags. References to the created parts are stored on the returned TalkManager, which is
 * how it reaches them later. Apart from a speaker marked as shown at start, the visible parts
 * begin inactive.
 */
#include "dialogue/talk_scene.h"

#include "dialogue/talk_character.h"
#include "dialogue/talk_pictures.h"
#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

namespace ui = engine::ui;

constexpr engine::Color kInk = TalkManager::kInk;
constexpr engine::Color kPaper = TalkManager::kPaper;
constexpr engine::Color kGray{0.25f, 0.25f, 0.28f, 0.85f};
constexpr engine::Color kLeftAnswer = engine::Color::hex(0x4f8fd8);
constexpr engine::Color kRightAnswer = engine::Color::hex(0xe07a5f);
constexpr engine::Color kPointer = engine::Color::hex(0xffd23f);
// Sprites of the dialogue stand in front of units and effects.
constexpr int kSpriteOrder = 500;

ui::Text& addText(engine::GameObject& object, float size, engine::Color color,
                  ui::TextAnchor anchor) {
  auto& text = object.addBehaviour<ui::Text>();
  text.fontSize = size;
  text.setColor(color);
  text.alignment = anchor;
  text.shrinkToFit = true;
  return text;
}

// A rectangle centred on `center`, measured from the canvas's bottom-left corner.
void placeCentered(engine::GameObject& object, engine::Vec2 center, engine::Vec2 size) {
  // The pivot has to move to the middle as well, so that `center` names the rectangle's centre and
  // not another point of it.
  ui::placeRect(object, {0, 0}, center, size).pivot = {0.5f, 0.5f};
}

// Creates a one-colour image stretched over the whole canvas and leaves it inactive. The caller
// must keep the returned object, since nothing here records it.
engine::GameObject& addFullScreen(engine::Engine& engine, engine::GameObject& canvas,
                                  const char* name, engine::Color color) {
  auto& o = engine.createObject(name, &canvas);
  ui::fillRect(o);
  o.addBehaviour<ui::Image>().setColor(color);
  o.setActive(false);
  return o;
}

// Builds one side's button and files both the button and its label in the manager's fields for
// that side. The label is a child, so it shows and hides together with the button, and its text
// stays unset here.
void addAnswerButton(engine::Engine& engine, engine::GameObject& canvas, TalkManager& talk,
                     bool left, engine::Vec2 center) {
  auto& button = engine.createObject(left ? "TalkLeftButton" : "TalkRightButton", &canvas);
  placeCentered(button, center, {580, 160});
  auto& image = button.addBehaviour<ui::Image>();
  image.setColor(left ? kLeftAnswer : kRightAnswer);
  image.cornerRadius = 48;
  image.outlineWidth = 6;
  image.outlineColor = engine::Color::white();
  button.addBehaviour<ui::Button>();
  auto& label = engine.createObject("Label", &button);
  ui::fillRect(label, 16);
  addText(label, 42, engine::Color::white(), ui::TextAnchor::MiddleCenter).bold = true;
  button.setActive(false);
  (left ? talk.leftButton : talk.rightButton) = button;
  (left ? talk.leftButtonText : talk.rightButtonText) = label;
}

}  // namespace

// Switches on the three optional parts. The speaker stays hidden at first and a showing line holds
// taps, because both settings keep their defaults.
TalkSceneLayout battleTalkLayout() {
  TalkSceneLayout l;
  l.chara = Chara::Sheep;
  l.animationSet = "sheep";
  // Mid-field, clear of the enemies entering at the top that the tutorial points at.
  l.charPosition = {4.75f, 0.6f, 0};
  // With the default size of 880 x 330 the bubble covers x 80 to 960 and y 865 to 1195.
  l.bubbleCenter = {520, 1030};
  l.withAnswers = true;
  l.withPointers = true;
  l.withGrayBackdrop = true;
  return l;
}

TalkSceneLayout shopTalkLayout() {
  TalkSceneLayout l;
  l.chara = Chara::Rabbit;
  l.animationSet = "rabbit";
  l.charPosition = {-4.75f, 6.3f, 0};
  l.charShownAtStart = true;
  // Counted from the top, where the shop's rows are: on a taller screen a bubble counted from
  // the bottom would come down over the Tools row.
  l.bubbleAnchor = {0, 1};
  // Negative y runs down from the top edge: a bubble 330 high centred at -330 covers 165 to 495
  // units below the top.
  l.bubbleCenter = {760, -330};
  l.holdsTaps = false;
  return l;
}

// The engine creates the objects, so the result is a reference into the scene, not something the
// caller owns. Where a layout flag is off, the matching manager fields are left unassigned here,
// so code using them must allow for that.
TalkManager& buildTalkObjects(engine::Engine& engine, GameContext& context,
                              const TalkSceneLayout& layout) {
  // An engine without a picture system skips this step. It comes first so that the names are
  // registered before the hand and arrow ask for them below.
  if (auto* pictures = engine.getSystem<engine::Pictures>()) addTalkPictures(*pictures);
  auto& root = engine.createObject("TalkManager");
  auto& talk = root.addBehaviour<TalkManager>(context);
  talk.chara = layout.chara;
  talk.holdsTaps = layout.holdsTaps;
  talk.rabbitGirlAnimator = layout.rabbitGirlAnimator;
  talk.originAnimator = layout.originAnimator;

  // Created without a parent, unlike the bubble, because its position is in world units.
  auto& chara = engine.createObject("TalkCharacter");
  chara.setPosition(layout.charPosition);
  auto& sprite = chara.addBehaviour<TalkCharacterSprite>(layout.animationSet);
  sprite.size = layout.charSize;
  sprite.sortingOrder = kSpriteOrder;
  chara.setActive(layout.charShownAtStart);
  talk.charObj = chara;

  auto& canvasObj = engine.createObject("TalkCanvas");
  canvasObj.addBehaviour<ui::Canvas>().sortingOrder = layout.canvasOrder;

  if (layout.withGrayBackdrop)
    talk.grayImageObj = addFullScreen(engine, canvasObj, "TalkGray", kGray);
  // Clear but touchable: while a conversation runs nothing below it takes a tap.
  talk.touchMaskPanelObj =
      addFullScreen(engine, canvasObj, "TalkTouchPanel", engine::Color::clear());

  auto& bubble = engine.createObject("TalkBubble", &canvasObj);
  ui::placeRect(bubble, layout.bubbleAnchor, layout.bubbleCenter, layout.bubbleSize).pivot = {0.5f,
                                                                                              0.5f};
  auto& paper = bubble.addBehaviour<ui::Image>();
  paper.setColor(kPaper);
  paper.cornerRadius = 60;
  paper.outlineWidth = 8;
  paper.outlineColor = kInk;
  // The paper is there to be seen, not touched, so a tap on the bubble is not caught by this
  // image.
  paper.raycastTarget = false;
  bubble.setActive(false);
  talk.speechBubbleObject = bubble;

  // The line is an object of its own inside the bubble, so it can be hidden while the empty bubble
  // stays up. Both start inactive, and both must be active for the text to appear.
  auto& line = engine.createObject("TalkText", &bubble);
  ui::fillRect(line, 44);
  addText(line, 50, kInk, ui::TextAnchor::MiddleLeft).lineSpacing = 1.2f;
  line.setActive(false);
  talk.textObj = line;

  if (layout.withAnswers) {
    // This height is used from the canvas bottom, so answers need a layout whose bubble is
    // anchored there too. In the battle layout it is 1030 - 300 = 730, which puts the buttons at y
    // 650 to 810, 55 units under the bubble.
    const float y = layout.bubbleCenter.y - layout.answersBelow;
    // At 580 wide, the two centres give x 40 to 620 and 660 to 1240: equal margins of 40 at the
    // sides and between the buttons on a 1280 canvas.
    addAnswerButton(engine, canvasObj, talk, true, {330, y});
    addAnswerButton(engine, canvasObj, talk, false, {950, y});
  }

  if (layout.withPointers) {
    auto& hand = engine.createObject("TalkHand", &canvasObj);
    placeCentered(hand, layout.handStart, {200, 200});
    auto& picture = hand.addBehaviour<ui::Image>();
    picture.setPicture(kTalkHandPicture);
    picture.setColor(kPointer);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    hand.setActive(false);
    talk.handObj = hand;

    auto& arrow = engine.createObject("TalkArrow");
    auto& arrowSprite = arrow.addBehaviour<engine::Sprite>();
    arrowSprite.setPicture(kTalkArrowPicture);
    arrowSprite.size = {1.5f, 1.5f};
    arrowSprite.setColor(kPointer);
    // One above the speaker's order, so the arrow is drawn over the speaker where they overlap.
    arrowSprite.sortingOrder = kSpriteOrder + 1;
    arrow.setActive(false);
    talk.arrowObj = arrow;
  }
  return talk;
}
