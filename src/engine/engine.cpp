#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/log.h"

namespace engine {

// The parts of objects, references and tweens that reach into the engine that owns them.
GameObject* ObjectRef::get() const { return engine_ ? engine_->resolve(id_) : nullptr; }
void ObjectRef::prefetchSlot() const {
  if (engine_ && id_.index < engine_->slots_.size())
    __builtin_prefetch(&engine_->slots_[id_.index]);
}
void ObjectRef::prefetchObject() const {
  if (auto* o = get()) __builtin_prefetch(o);
}
Time& Behaviour::time() const { return object_->engine().time(); }
// The engine's own per-frame work is none: noted, and the engine drops the object from its
// walks once none of its behaviours has any.
void Behaviour::update() {
  updateIsEmpty_ = true;
  object_->engine_->pruneWanted_ = true;
}
void Behaviour::lateUpdate() {
  lateUpdateIsEmpty_ = true;
  object_->engine_->pruneWanted_ = true;
}
void GameObject::destroy() { engine_->destroy(*this); }
TweenManager& tweensOf(const GameObject& owner) { return owner.engine().tweens(); }
Random& randomOf(const GameObject& owner) { return owner.engine().random(); }

void GameObject::queueStarts() { engine_->queueStarts(*this); }

void GameObject::attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour->object_ = this;
  behaviours_.push_back(std::move(behaviour));
  Behaviour& added = *behaviours_.back();
  if (added.enabled_) engine_->queueStarts(*this);
  added.onAttach();
}

void Behaviour::setEnabled(bool enabled) {
  if (enabled && !enabled_ && !started_ && object_) object_->queueStarts();
  enabled_ = enabled;
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  engine_->unindexNames(*this);
  name_ = std::move(name);
  engine_->indexNames(*this);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  engine_->unindexNames(*this);
  tag_ = std::move(tag);
  engine_->indexNames(*this);
}

Engine::Engine() = default;

Engine::~Engine() {
  // Shutdown: behaviours release their resources in their destructors; no callbacks run.
  scheduler_.clear();
  tweens_.clear();
  objects_.clear();
  // Nothing found through the indexes and lists while the objects go.
  byTag_.clear();
  byName_.clear();
  startQueue_.clear();
  updateList_.clear();
  lists_.clear();
  dyingQueue_.clear();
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
  slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, nextOrder_++,
                                             std::move(name));
  GameObject* object = slot.object.get();
  objects_.push_back(object);
  indexNames(*object);
  if (parent) object->setParent(parent);
  return *object;
}

void Engine::indexNames(GameObject& object) {
  // Empty names are not indexed; a search for "" scans.
  if (!object.tag_.empty()) byTag_[object.tag_].emplace(object.order_, &object);
  if (!object.name_.empty()) byName_[object.name_].emplace(object.order_, &object);
}

void Engine::unindexNames(GameObject& object) {
  auto drop = [&](Index& index, const std::string& key) {
    if (key.empty()) return;
    auto it = index.find(key);
    if (it == index.end()) return;
    it->second.erase(object.order_);
    if (it->second.empty()) index.erase(it);
  };
  drop(byTag_, object.tag_);
  drop(byName_, object.name_);
}

void Engine::enlist(KindKey kind, Behaviour& behaviour) {
  auto rank = [](const Behaviour* b) {
    const GameObject& g = b->gameObject();
    size_t slot = 0;
    while (slot < g.behaviours_.size() && g.behaviours_[slot].get() != b) ++slot;
    return std::pair{g.order_, slot};
  };
  auto& list = lists_[kind];
  const auto mine = rank(&behaviour);
  // From the back: a new behaviour is nearly always on the newest object.
  auto after =
      std::find_if(list.rbegin(), list.rend(), [&](const Behaviour* b) { return rank(b) < mine; });
  list.insert(after.base(), &behaviour);
}

void Engine::delist(KindKey kind, Behaviour& behaviour) {
  if (auto it = lists_.find(kind); it != lists_.end()) std::erase(it->second, &behaviour);
}

const std::vector<Behaviour*>& Engine::listed(KindKey kind) const {
  static const std::vector<Behaviour*> kNone;
  auto it = lists_.find(kind);
  return it == lists_.end() ? kNone : it->second;
}

GameObject* Engine::resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object) return nullptr;
  return slot.object.get();
}

GameObject* Engine::find(std::string_view tag) const {
  if (tag.empty()) {
    for (auto* o : objects_) {
      if (!o->destroyPending_ && o->tag_ == tag) return o;
    }
    for (auto* o : objects_) {
      if (!o->destroyPending_ && o->name_ == tag) return o;
    }
    return nullptr;
  }
  for (const Index* index : {&byTag_, &byName_}) {
    auto it = index->find(tag);
    if (it == index->end()) continue;
    for (const auto& [order, o] : it->second) {
      if (!o->destroyPending_) return o;
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAll(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag.empty()) {
    for (auto* o : objects_) {
      if (!o->destroyPending_ && o->tag_ == tag) out.push_back(o);
    }
    return out;
  }
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (const auto& [order, o] : it->second) {
    if (!o->destroyPending_) out.push_back(o);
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
  dyingQueue_.push_back(&object);
  for (auto* c : object.children_) destroy(*c);
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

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

void Engine::queueStarts(GameObject& object) {
  if (object.destroyPending_) return;
  object.startDormant_ = false;
  if (object.startQueued_) return;
  object.startQueued_ = true;
  startQueue_.emplace(object.order_, &object);
}

void Engine::listForUpdates(GameObject& object) {
  if (object.updateListed_) return;
  object.updateListed_ = true;
  auto at =
      std::upper_bound(updateList_.begin(), updateList_.end(), object.order_,
                       [](std::uint64_t order, const GameObject* o) { return order < o->order_; });
  updateList_.insert(at, &object);
}

void Engine::runStarts() {
  // Starting may add behaviours or objects; keep going until everything shown has started.
  // Each pass visits the queued objects in creation order, as a walk over every object would;
  // an object queued during a pass is visited in it when it comes later in that order.
  for (int pass = 0; pass < 8; ++pass) {
    bool startedAny = false;
    for (auto it = startQueue_.begin(); it != startQueue_.end();) {
      GameObject* o = it->second;
      const std::uint64_t order = it->first;
      if (o->destroyPending_ || !o->activeInHierarchy()) {
        // Hidden: it waits until it is shown (setActive or setParent queue it again).
        o->startQueued_ = false;
        o->startDormant_ = !o->destroyPending_;
        it = startQueue_.erase(it);
        continue;
      }
      for (size_t b = 0; b < o->behaviours_.size(); ++b) {
        Behaviour* behaviour = o->behaviours_[b].get();
        if (behaviour->started_ || !behaviour->enabled_) continue;
        behaviour->started_ = true;
        startedAny = true;
        listForUpdates(*o);
        behaviour->start();
      }
      // Anything left unstarted is disabled: enabling it queues the object again.
      bool waiting = false;
      for (const auto& behaviour : o->behaviours_) {
        waiting = waiting || (!behaviour->started_ && behaviour->enabled_);
      }
      auto next = startQueue_.upper_bound(order);
      if (!waiting && o->startQueued_) {
        o->startQueued_ = false;
        startQueue_.erase(order);
      }
      it = next;
    }
    if (!startedAny) break;
  }
}

namespace {
// Asks the memory system, a few places ahead in a walk over `list`, for what the walk reads of
// each object: the object, then its list of behaviours, then the behaviours. In a large battle
// they are rarely in the cache, and each would otherwise be waited for in turn.
void prefetchAhead(const std::vector<GameObject*>& list, size_t i) {
  constexpr size_t kObjectAhead = 8, kListAhead = 4, kBehavioursAhead = 2;
  if (i + kObjectAhead < list.size()) __builtin_prefetch(list[i + kObjectAhead]);
  if (i + kListAhead < list.size()) __builtin_prefetch(list[i + kListAhead]->behaviours().data());
  if (i + kBehavioursAhead < list.size()) {
    for (const auto& b : list[i + kBehavioursAhead]->behaviours()) __builtin_prefetch(b.get());
  }
}
}  // namespace

void Engine::runUpdates(bool late) {
  // Objects made during the updates have nothing started yet, so the list made by the starts
  // covers the frame.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    prefetchAhead(updateList_, i);
    GameObject* o = updateList_[i];
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (size_t b = 0; b < o->behaviours_.size(); ++b) {
      Behaviour* behaviour = o->behaviours_[b].get();
      if (!behaviour->started_ || !behaviour->enabled_) continue;
      if (late) {
        if (!behaviour->lateUpdateIsEmpty_) behaviour->lateUpdate();
      } else if (!behaviour->updateIsEmpty_) {
        behaviour->update();
        if (!o->activeInHierarchy()) break;
      }
    }
  }
}

void Engine::pruneUpdateList() {
  std::erase_if(updateList_, [](GameObject* o) {
    bool idle = true;
    for (const auto& b : o->behaviours_) {
      idle = idle && (!b->started_ || (b->updateIsEmpty_ && b->lateUpdateIsEmpty_));
    }
    if (idle || o->destroyPending_) o->updateListed_ = false;
    return !o->updateListed_;
  });
}

void Engine::flushDestroyed() {
  while (destroyQueued_) {
    destroyQueued_ = false;
    // In creation order, as a walk over every object would find them.
    std::vector<GameObject*> dying;
    dying.swap(dyingQueue_);
    std::sort(dying.begin(), dying.end(),
              [](const GameObject* a, const GameObject* b) { return a->order_ < b->order_; });
    for (auto* o : dying) {
      for (auto& b : o->behaviours_) b->onDestroy();
    }
    // Detach and free. Children are in `dying` too, so no dangling child pointers remain.
    // Each parent's list is walked once for all of its dying children (by address, without
    // reading the children): a canvas with thousands of children loses dozens a frame in a
    // large battle.
    std::vector<std::pair<GameObject*, const GameObject*>> leaving;
    for (auto* o : dying) {
      if (o->parent_ && !o->parent_->destroyPending_) leaving.emplace_back(o->parent_, o);
      unindexNames(*o);
      if (o->startQueued_) startQueue_.erase(o->order_);
    }
    std::sort(leaving.begin(), leaving.end());
    for (auto group = leaving.begin(); group != leaving.end();) {
      GameObject* parent = group->first;
      const auto end = std::find_if(group, leaving.end(),
                                    [&](const auto& entry) { return entry.first != parent; });
      std::erase_if(parent->children_, [&](const GameObject* child) {
        return std::binary_search(group, end, std::pair{parent, child});
      });
      group = end;
    }
    // Both lists are in creation order: nothing before the first of the dying changes.
    const std::uint64_t firstDying = dying.front()->order_;
    auto byOrder = [](const GameObject* o, std::uint64_t order) { return o->order_ < order; };
    auto dead = [](GameObject* o) { return o->destroyPending_; };
    for (auto* list : {&objects_, &updateList_}) {
      auto from = std::lower_bound(list->begin(), list->end(), firstDying, byOrder);
      list->erase(std::remove_if(from, list->end(), dead), list->end());
    }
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
  runUpdates(false);
  scheduler_.step(time_.deltaTime, time_.unscaledDeltaTime);
  tweens_.step(time_.deltaTime, time_.unscaledDeltaTime);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);
  runUpdates(true);
  // Only a behaviour found to have no per-frame work can leave an object idle.
  if (std::exchange(pruneWanted_, false)) pruneUpdateList();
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
