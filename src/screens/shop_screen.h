// The shop screen: the readouts, offers, tools, buttons and deck list of the gold shop and the
// ruby shop.
#pragma once

struct GameContext;
class CardDetailPanel;
class DeckPanel;
class ShopPanelManager;
class TalkManager;

namespace engine {
class Engine;
}

/// The pieces of the shop screen a scene or a test works with.
struct ShopView {
  ShopPanelManager& shop;
  DeckPanel& deckPanel;
  CardDetailPanel& detail;
};

/// The shop's canvas with its readouts, offers, tools, buttons and deck list, wired together;
/// `keeper` (may be null) says goodbye when the player leaves.
ShopView buildShopScreen(engine::Engine& engine, GameContext& context, TalkManager* keeper);
