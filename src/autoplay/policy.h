// A player that is not a person: once per fixed frame a policy looks at the game and issues
// actions through the action layer, exactly as a tap would, and never changes the game itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/engine.h"
#include "play/action.h"

struct GameContext;

namespace autoplay {

/// What a policy may see: the engine's objects (read only), the run and the catalogs.
struct View {
  const engine::Engine& engine;
  const GameContext& context;
};

/// What a policy may do: ask which actions are accepted now, and issue one (the action
/// layer; tests put a recorder in between).
class Controls {
 public:
  virtual ~Controls() = default;
  virtual std::vector<play::Action> available() const = 0;
  virtual bool issue(const play::Action& action) = 0;
};

class Policy {
 public:
  virtual ~Policy() = default;
  /// Called once per fixed frame, before the frame's updates; issues what it decides.
  virtual void onFrame(const View& view, Controls& controls) = 0;
};

/// Told of each reward or shop offer the bot saw (card or treasure name) and of each it took.
struct OfferLog {
  std::function<void(const std::string& name)> offered;
  std::function<void(const std::string& name)> taken;
};

/// The actions either policy considers: those that play a run of `mode` forward. Side trips
/// (buttons by name, the suspend switch, the lists, the advert-paid retry, leaving the run) are
/// left out, so a bot stays inside the run it was asked to play.
bool playsTheRun(const play::Action& action, Mode mode);

/// An engine system that calls a policy once per fixed frame with the engine's action layer,
/// or with `controls` when given (it must outlive the system).
class Autoplayer : public engine::System {
 public:
  Autoplayer(const GameContext& context, std::unique_ptr<Policy> policy,
             Controls* controls = nullptr)
      : context_(context), policy_(std::move(policy)), controls_(controls) {}
  void beforeUpdate(engine::Engine& engine) override;
  Policy& policy() { return *policy_; }

 private:
  const GameContext& context_;
  std::unique_ptr<Policy> policy_;
  Controls* controls_;
};

/// The action layer of `engine` as a policy's controls.
class LayerControls : public Controls {
 public:
  explicit LayerControls(engine::Engine& engine) : engine_(engine) {}
  std::vector<play::Action> available() const override;
  bool issue(const play::Action& action) override;

 private:
  engine::Engine& engine_;
};

}  // namespace autoplay
