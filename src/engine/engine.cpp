#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"

namespace engine {

// The parts of objects, references and tweens that reach into the engine that owns them.
GameObject* ObjectRef::get() const { return engine_ ? engine_->resolve(id_) : nullptr; }
Time& Behaviour::time() const { return object_->engine().time(); }
void GameObject::destroy() { engine_->destroy(*this); }
TweenManager& tweensOf(const GameObject& owner) { return owner.engine().tweens(); }

Engine::Engine() = default;

Engine::~Engine() {
  // Shutdown: behaviours release their resources in their destructors; no callbacks run.
  scheduler_.clear();
  tweens_.clear();
  objects_.clear();
  slots_.clear();
  systems_.clear();
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object =
      std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
  GameObject* object = slot.object.get();
  objects_.push_back(object);
  if (parent) object->setParent(parent);
  return *object;
}

GameObject* Engine::resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object) return nullptr;
  return slot.object.get();
}

GameObject* Engine::find(std::string_view tag) const {
  for (auto* o : objects_) {
    if (!o->destroyPending_ && o->tag_ == tag) return o;
  }
  for (auto* o : objects_) {
    if (!o->destroyPending_ && o->name_ == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAll(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto* o : objects_) {
    if (!o->destroyPending_ && o->tag_ == tag) out.push_back(o);
  }
  return out;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto* o : objects_) {
    if (!o->parent_) out.push_back(o);
  }
  return out;
}

void Engine::destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueued_ = true;
  for (auto* c : object.children_) destroy(*c);
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : scenes_) out.push_back(name);
  return out;
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) throw std::invalid_argument("no scene is registered as \"" + name + "\"");
  pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
  if (inFrame_) throw std::logic_error("loadSceneNow called inside a frame; use loadScene");
  loadScene(name);
  applySceneLoad();
}

void Engine::tearDownScene() {
  // By index: a system may be added while the systems step (one installed on first use).
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeSceneUnload(*this);
  for (auto* o : objects_) {
    if (!o->parent_ && !o->keepAlive_) destroy(*o);
  }
  flushDestroyed();
}

void Engine::applySceneLoad() {
  if (pendingScene_.empty()) return;
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  tearDownScene();
  activeScene_ = name;
  scenes_.at(name)(*this);
  if (sceneLoaded_) sceneLoaded_(name);
}

void Engine::runStarts() {
  // Starting may add behaviours or objects; keep going until everything shown has started.
  for (int pass = 0; pass < 8; ++pass) {
    bool startedAny = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i];
      if (o->destroyPending_ || !o->activeInHierarchy()) continue;
      for (size_t b = 0; b < o->behaviours_.size(); ++b) {
        Behaviour* behaviour = o->behaviours_[b].get();
        if (behaviour->started_ || !behaviour->enabled_) continue;
        behaviour->started_ = true;
        startedAny = true;
        behaviour->start();
      }
    }
    if (!startedAny) break;
  }
}

void Engine::flushDestroyed() {
  while (destroyQueued_) {
    destroyQueued_ = false;
    std::vector<GameObject*> dying;
    for (auto* o : objects_) {
      if (o->destroyPending_) dying.push_back(o);
    }
    for (auto* o : dying) {
      for (auto& b : o->behaviours_) b->onDestroy();
    }
    // Detach and free. Children are in `dying` too, so no dangling child pointers remain.
    for (auto* o : dying) {
      if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
    }
    std::erase_if(objects_, [](GameObject* o) { return o->destroyPending_; });
    for (auto* o : dying) {
      std::uint32_t index = o->id_.index;
      Slot& slot = slots_[index];
      ++slot.generation;
      freeSlots_.push_back(index);
      slot.object.reset();
    }
  }
}

void Engine::step(double realSeconds) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeFrame(*this);
  inFrame_ = true;
  time_.advance(realSeconds);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeUpdate(*this);
  runStarts();
  const size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (size_t b = 0; b < o->behaviours_.size(); ++b) {
      Behaviour* behaviour = o->behaviours_[b].get();
      if (behaviour->started_ && behaviour->enabled_) behaviour->update();
      if (!o->activeInHierarchy()) break;
    }
  }
  scheduler_.step(time_.deltaTime, time_.unscaledDeltaTime);
  tweens_.step(time_.deltaTime, time_.unscaledDeltaTime);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (size_t b = 0; b < o->behaviours_.size(); ++b) {
      Behaviour* behaviour = o->behaviours_[b].get();
      if (behaviour->started_ && behaviour->enabled_) behaviour->lateUpdate();
    }
  }
  flushDestroyed();
  inFrame_ = false;
  applySceneLoad();
}

int Engine::advance(double realSeconds) {
  double real = std::clamp(realSeconds, 0.0, Time::kMaxFrameSeconds);
  time_.pendingFrames += real / Time::kHeadlessFrameSeconds * std::max(0.f, time_.gameSpeed);
  // A hair of slack so that sums of thirds and sixths of a frame still make whole frames.
  constexpr double kSlack = 1e-6;
  int stepped = 0;
  while (time_.pendingFrames >= 1 - kSlack && !quitRequested_) {
    time_.pendingFrames = std::max(0.0, time_.pendingFrames - 1);
    step(Time::kHeadlessFrameSeconds);
    ++stepped;
  }
  return stepped;
}

void Engine::stepFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) advance(Time::kHeadlessFrameSeconds);
}

}  // namespace engine
