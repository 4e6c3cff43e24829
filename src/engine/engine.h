// The Engine: the objects of the running scene, the registered scenes, time, delayed actions,
// tweens and the frame step. One Engine per running game (tests may build several).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/delay.h"
#include "engine/device.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

class Engine;

/// One address per type: it keys the engine's systems and lists, so a lookup compares
/// pointers rather than type names.
using KindKey = const void*;
template <class T>
KindKey kindOf() {
  static const char kKey = 0;
  return &kKey;
}

/// Builds the objects of one scene.
using SceneBuilder = std::function<void(Engine&)>;

/// A subsystem stepped with every frame (input, physics, audio …), owned by the Engine.
class System {
 public:
  virtual ~System() = default;
  /// Before the frame begins, ahead of its clocks (a replay applies what was done between
  /// frames here, so the frame's time sees it as the original did).
  virtual void beforeFrame(Engine&) {}
  /// Before the behaviours' start and update (input is dispatched here).
  virtual void beforeUpdate(Engine&) {}
  /// After updates, delays and tweens, before late updates and destruction.
  virtual void afterUpdate(Engine&) {}
  /// Just before the objects of the old scene are torn down.
  virtual void beforeSceneUnload(Engine&) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Objects.
  /// Creates a shown object at the root or under `parent`; its behaviours start next frame.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// The first live object whose lookup name (tag) is `tag`, or else whose name is `tag`.
  GameObject* find(std::string_view tag) const;
  /// Every live object with this tag, in creation order.
  std::vector<GameObject*> findAll(std::string_view tag) const;
  /// Every live object in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }
  /// Root objects in creation order.
  std::vector<GameObject*> roots() const;
  /// The first behaviour of type T on any live object.
  template <class T>
  T* findBehaviour() const {
    for (auto* o : objects_) {
      if (o->destroyPending()) continue;
      if (auto* t = o->getBehaviour<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findBehaviours() const {
    std::vector<T*> out;
    for (auto* o : objects_) {
      if (o->destroyPending()) continue;
      for (auto* t : o->getBehaviours<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* resolve(ObjectId id) const;
  /// Marks an object (and its children) for destruction at the end of the frame.
  void destroy(GameObject& object);
  /// Lists of behaviours of one kind that keep themselves listed (a Camera joins as it is
  /// added to its object and leaves as it is destroyed), so finding them needs no walk over
  /// every object. In the order of their objects' creation, then of their place on the object.
  void enlist(KindKey kind, Behaviour& behaviour);
  void delist(KindKey kind, Behaviour& behaviour);
  const std::vector<Behaviour*>& listed(KindKey kind) const;
  /// The first listed behaviour of kind T whose object is not being destroyed, or null: what
  /// findBehaviour<T> gives for a kind that keeps itself listed, without the walk.
  template <class T>
  T* firstListed() const {
    for (auto* b : listed(kindOf<T>()))
      if (!b->gameObject().destroyPending()) return static_cast<T*>(b);
    return nullptr;
  }
  /// Every listed behaviour of kind T whose object is not being destroyed, in list order.
  template <class T>
  std::vector<T*> allListed() const {
    std::vector<T*> out;
    for (auto* b : listed(kindOf<T>()))
      if (!b->gameObject().destroyPending()) out.push_back(static_cast<T*>(b));
    return out;
  }

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  /// Loads `name` at the end of the current frame: the old scene's objects are destroyed,
  /// except those kept alive. Throws std::invalid_argument for an unregistered name.
  void loadScene(const std::string& name);
  /// Loads at once (start-up and tests, never from inside a frame).
  void loadSceneNow(const std::string& name);
  const std::string& activeScene() const { return activeScene_; }
  /// Called after every scene load with the scene's name.
  void setSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneLoaded_ = std::move(listener);
  }

  /// The game's random generator: the one installed by `useRandom` (the game's context's), or
  /// the engine's own until one is.
  Random& random() { return *random_; }
  /// Draws from `random` from now on; it must outlive the engine's use of it.
  void useRandom(Random& random) { random_ = &random; }

  /// The device this game runs on, with this game's language and date overrides.
  Device& device() { return device_; }
  const Device& device() const { return device_; }

  // Time and the frame.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return tweens_; }
  /// One frame: systems, starts, updates, delays, tweens, systems, late updates,
  /// end-of-frame destruction, then a pending scene load.
  void step(double realSeconds);
  /// Steps as many fixed frames of 1/60 s as `realSeconds` (capped, times gameSpeed) covers,
  /// carrying the remainder to the next call, so the game plays out the same at any display
  /// rate. Returns the number of frames stepped.
  int advance(double realSeconds);
  /// Advances `frames` headless display frames of 1/60 s of real time each (at speed 1, one
  /// fixed frame each).
  void stepFrames(int frames);
  bool inFrame() const { return inFrame_; }

  // Systems.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    auto it = std::find_if(systemTypes_.begin(), systemTypes_.end(),
                           [](const auto& entry) { return entry.first == kindOf<T>(); });
    if (it == systemTypes_.end()) {
      systemTypes_.emplace_back(kindOf<T>(), system.get());
    } else {
      it->second = system.get();
    }
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* getSystem() const {
    for (const auto& [kind, system] : systemTypes_) {
      if (kind == kindOf<T>()) return static_cast<T*>(system);
    }
    return nullptr;
  }

  /// Asks the program to end after this frame (the window loop and headless runs obey it).
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class ObjectRef;
  void runStarts();
  void runUpdates(bool late);
  /// Queues `object` to start its behaviours (in creation order with the other queued ones).
  void queueStarts(GameObject& object);
  /// Lists `object` for the frame's updates once a behaviour of it has started.
  void listForUpdates(GameObject& object);
  /// Drops the objects whose started behaviours have no per-frame work.
  void pruneUpdateList();
  void indexNames(GameObject& object);
  void unindexNames(GameObject& object);
  void flushDestroyed();
  void applySceneLoad();
  void tearDownScene();

  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<GameObject> object;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<GameObject*> objects_;
  std::uint64_t nextOrder_ = 0;
  // Objects with behaviours still to start, by creation order.
  std::map<std::uint64_t, GameObject*> startQueue_;
  // Objects with started behaviours that may have per-frame work, in creation order.
  std::vector<GameObject*> updateList_;
  // Objects found by tag and by name, each in creation order.
  using Index = std::map<std::string, std::map<std::uint64_t, GameObject*>, std::less<>>;
  Index byTag_;
  Index byName_;
  std::map<KindKey, std::vector<Behaviour*>> lists_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::function<void(const std::string&)> sceneLoaded_;
  Time time_;
  Random ownRandom_;
  Device device_;
  Random* random_ = &ownRandom_;
  Scheduler scheduler_;
  TweenManager tweens_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::pair<KindKey, System*>> systemTypes_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool destroyQueued_ = false;
  // A behaviour found it has no update or late update: the list of updates may shrink.
  bool pruneWanted_ = false;
  std::vector<GameObject*> dyingQueue_;
};

}  // namespace engine
