#include "battle/hand.h"

#include "battle/battle_host.h"
#include "battle/battle_prefabs.h"
#include "battle/field_view.h"
#include "battle/hud/battle_feedback.h"
#include "battle/magic.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "core/phrases.h"
#include "engine/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "play/action_layer.h"
#include "play/hints.h"
#include "presentation/se_manager.h"

using CardType = CardData::CardType;
namespace {
constexpr float kDimmed = 0.7f;
constexpr float kDragAlpha = 0.6f;
/// How far above the finger a dragged card rides, in card heights (centre to finger).
constexpr float kLift = 0.75f;
}  // namespace

void Hand::start() { findScene(); }

void Hand::findScene() {
  engine::GameObject& self = gameObject();
  if (!slotRect) slotRect = self.getBehaviour<engine::ui::RectTransform>();
  if (!parentRect && self.parent()) {
    parentRect = self.parent()->getBehaviour<engine::ui::RectTransform>();
  }
  if (!panelImage) panelImage = self.getBehaviour<engine::ui::Image>();
  if (!playerUnit) {
    if (auto* p = battle.hero.get()) playerUnit = p->getBehaviour<PlayerUnit>();
  }
}

void Hand::update() {
  if (refusalLeft_ > 0) {
    refusalLeft_ -= time().unscaledDeltaTime;
    if (refusalLeft_ <= 0 && refusalNote) refusalNote->setActive(false);
  }
  auto* image = panelImage.get();
  if (!image) return;
  const float b = affordable() ? 1 : kDimmed;
  image->setColor({b, b, b, image->alpha()});
}

void Hand::setCardId(CardId id) {
  cardId = id;
  cardData = context_.cards().getCardData(id);
  // An id without data leaves cardData null, which makes affordable() false, so the slot cannot be
  // played.
  if (!cardData) return;
  if (cardData->cardType == CardType::Magic) hints::notice(engine(), context_, HintId::MagicCard);
  if (handImage) {
    if (auto* img = handImage->getBehaviour<engine::ui::Image>()) img->setPicture(cardData->sprite);
  }
  if (costText) {
    if (auto* t = costText->getBehaviour<engine::ui::Text>())
      t->setText(std::to_string(cardData->cost));
  }
}

bool Hand::affordable() const {
  const PlayerUnit* hero = playerUnit.get();
  // A missing hero or card counts as not affordable, which is what lets playAt use both without
  // further checks. A card of cost 3 needs energy of at least 3.0; 2.9 is refused.
  return hero && cardData && hero->getEnergy() >= static_cast<float>(cardData->cost);
}

bool Hand::playAt(engine::Vec3 at) {
  findScene();
  if (!affordable()) return false;
  PlayerUnit& hero = *playerUnit.get();
  hero.decreaseEnergy(static_cast<float>(cardData->cost));
  at.z = 0;
  engine::Engine& e = engine();
  engine::GameObject* field = nullptr;
  if (auto* host = battle.host.get()) field = host->field();
  if (cardData->cardType == CardType::Magic) {
    Magic& magic = battle_prefabs::makeMagic(e, context_, battle, at, field);
    magic.cardId = cardId;
  } else {
    if (auto* se = battle.sounds.get()) se->playOneShot(appearSe);
    for (int i = 0; i < cardData->unitNum; ++i) {
      Unit& u = battle_prefabs::makeUnit(e, context_, battle, at, field);
      u.cardId = cardId;
      u.isFriend = true;
    }
  }
  if (onPlayed) onPlayed(*this);
  return true;
}

void Hand::showRefusal() {
  if (!refusalNote || !cardData) return;
  if (auto* label = refusalNote->findChild("Label")) {
    if (auto* text = label->getBehaviour<engine::ui::Text>())
      text->setText(phrases::energyNeeded(context_.language, cardData->cost));
  }
  refusalNote->setActive(true);
  refusalLeft_ = kRefusalSeconds;
}

bool Hand::showAim(engine::Vec3 at) {
  const bool rangeMagic = cardData && CardData::isRangeMagic(cardId);
  const bool unitCard = cardData && cardData->cardType != CardData::CardType::Magic &&
                        cardData->cardType != CardData::CardType::Tool;
  if (!(rangeMagic || unitCard) || !circleObject) return false;
  // A spell's area, or how far the card's units look for an enemy.
  const float radius = rangeMagic ? cardData->magicRange : Unit::kSearchRange;
  if (auto* sprite = circleObject->getBehaviour<engine::Sprite>()) {
    sprite->size = {2 * radius, 2 * radius};
  }
  circleObject->setActive(true);
  circleObject->setPosition(at);
  if (auto* marks = circleObject->getBehaviour<TargetMarks>()) marks->show(context_, cardId, at);
  return true;
}

void Hand::hideAim() {
  if (!circleObject) return;
  if (auto* marks = circleObject->getBehaviour<TargetMarks>()) marks->hide();
  circleObject->setActive(false);
}

engine::Vec2 Hand::liftedAbove(engine::Vec2 finger) const {
  // The card rides above the finger, so the rings it shows round the finger stay in sight.
  const auto* r = slotRect.get();
  return r ? engine::Vec2{finger.x, finger.y + r->screenRect().h * kLift} : finger;
}

void Hand::onBeginDrag(engine::ui::PointerEventData& event) {
  findScene();
  dragging_ = true;
  prevPos = gameObject().localPosition().xy();
  gameObject().setAsLastSibling();  // the dragged card draws over its neighbours
  if (auto* image = panelImage.get()) image->setAlpha(kDragAlpha);
  if (auto* r = slotRect.get()) r->setScreenPosition(liftedAbove(event.position));
  showAim(field_view::screenToWorld(engine(), event.position));
}

void Hand::onDrag(engine::ui::PointerEventData& event) {
  if (auto* r = slotRect.get()) r->setScreenPosition(liftedAbove(event.position));
  if (circleObject && circleObject->activeSelf()) {
    showAim(field_view::screenToWorld(engine(), event.position));
  }
}

void Hand::onEndDrag(engine::ui::PointerEventData& event) {
  if (!dragging_) return;
  dragging_ = false;
  for (const auto& hit : engine::ui::raycastAll(engine(), event.position)) {
    if (!hit.gameObject || hit.gameObject->tag() != kDropFieldTag) continue;
    if (!affordable()) {
      // A card that cannot be paid goes back, saying why rather than snapping back unexplained.
      showRefusal();
      break;
    }
    // The units appear under the finger, in the middle of the rings the drag showed (the card
    // itself rides above the finger).
    // The drop is a decision like any other: it goes through the action layer, which holds it
    // to the same rules as a bot's (energy, a paused battle, a point on the field).
    const engine::Vec3 at = field_view::screenToWorld(engine(), event.position);
    if (slot >= 0) play::actionLayer(engine()).issue(play::PlayCard{slot, at.x, at.y});
    break;
  }
  gameObject().setLocalPosition({prevPos.x, prevPos.y, gameObject().localPosition().z});
  if (auto* image = panelImage.get()) image->setAlpha(1);
  hideAim();
}
