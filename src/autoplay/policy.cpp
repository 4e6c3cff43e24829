/*
 * Narrows the action layer's choices to those that carry a run forward, and gives a policy its
 * view and controls before each frame's updates.
 */
#include "autoplay/policy.h"

#include "play/action_layer.h"

namespace autoplay {

bool playsTheRun(const play::Action& action, Mode mode) {
  return std::visit(
      [mode](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        // These tests must be `if constexpr`: `mode` and `button` are members of particular action
        // types only.
        if constexpr (std::is_same_v<T, play::ChooseMode>) return a.mode == mode;
        // A first-time hint holds the battle until its "Got it" button is pressed.
        if constexpr (std::is_same_v<T, play::Press>) return a.button == "Card/Ok";
        // Whatever is not named here is refused, so a new action type stays out of a bot's reach
        // until it is listed.
        return std::is_same_v<T, play::PlayCard> || std::is_same_v<T, play::TakeReward> ||
               std::is_same_v<T, play::SkipReward> || std::is_same_v<T, play::BuyOffer> ||
               std::is_same_v<T, play::UpgradeCard> || std::is_same_v<T, play::DeleteCard> ||
               std::is_same_v<T, play::LeaveShop> || std::is_same_v<T, play::OpenModes> ||
               std::is_same_v<T, play::AdvanceTalk> || std::is_same_v<T, play::AnswerTalk> ||
               std::is_same_v<T, play::CloseAdvert>;
      },
      action);
}

std::vector<play::Action> LayerControls::available() const {
  return play::actionLayer(engine_).available();
}

bool LayerControls::issue(const play::Action& action) {
  return play::actionLayer(engine_).issue(action);
}

void Autoplayer::beforeUpdate(engine::Engine& engine) {
  if (controls_) {
    policy_->onFrame(View{engine, context_}, *controls_);
    return;
  }
  // Lives for this one call, so a policy must not keep the reference.
  LayerControls layer(engine);
  policy_->onFrame(View{engine, context_}, layer);
}

}  // namespace autoplay
