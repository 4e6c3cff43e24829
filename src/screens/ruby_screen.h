// The power-release screen: ten tiers of items bought with rubies, in two pages.
#pragma once

namespace engine {
class Engine;
}

struct GameContext;
class RubyPanel;

/// The power-release screen on its own canvas, hidden.
RubyPanel& buildRubyPanel(engine::Engine& engine, GameContext& context, int sortingOrder);
