// Game objects, their behaviours and the handles that refer to them.
//
// An object has a name, a lookup name (tag), a shown/hidden state, a transform (local position,
// rotation and scale under a parent) and behaviours. Objects are owned by the Engine; their
// destruction is deferred to the end of the frame, and a reference to a destroyed object reads
// as absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;
class GameObject;
struct Time;

/// Slot index plus generation; a stale id resolves to no object.
struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

/// A weak reference to an object: reads as absent once the object has been destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT(google-explicit-constructor): reads like a pointer
  ObjectRef(const GameObject& object)
      : ObjectRef(&object) {}  // NOLINT(google-explicit-constructor)
  /// The object, or nullptr when it was never set or has been destroyed.
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& other) const {
    return id_ == other.id_ && engine_ == other.engine_;
  }
  ObjectId id() const { return id_; }
  /// Asks the memory system for what get() reads next, without waiting for it: the engine's
  /// record of the object's place, or (once that has come) the object itself. For loops over
  /// many references, a few steps ahead of their use.
  void prefetchSlot() const;
  void prefetchObject() const;

 private:
  Engine* engine_ = nullptr;
  ObjectId id_{};
};

/// A behaviour: the game logic attached to an object. Called once per frame while the object
/// is shown and the behaviour enabled. Owned by its object.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  /// Called once, before the first update, in the first frame the object is shown.
  virtual void start() {}
  /// Called every frame while shown and enabled. The engine's own version does nothing and
  /// tells the engine so, which then stops calling it: an override must not call it.
  virtual void update();
  /// Called every frame after all updates, delays and tweens (an override must not call the
  /// engine's own version either).
  virtual void lateUpdate();
  /// Called once, as the behaviour is added to its object.
  virtual void onAttach() {}
  /// Called when the object becomes shown in the hierarchy (after start has run once).
  virtual void onEnable() {}
  /// Called when the object becomes hidden in the hierarchy.
  virtual void onDisable() {}
  /// Called at the end of the frame in which the object is destroyed.
  virtual void onDestroy() {}

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;
  Time& time() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool updateIsEmpty_ = false;
  bool lateUpdateIsEmpty_ = false;
};

/// A weak reference to a behaviour of an object; absent once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* behaviour)  // NOLINT(google-explicit-constructor)
      : object_(behaviour ? &behaviour->gameObject() : nullptr), ptr_(behaviour) {}
  T* get() const { return object_.get() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

class alignas(64) GameObject {
 public:
  GameObject(Engine& engine, ObjectId id, std::uint64_t order, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  /// The lookup name that Engine::find matches.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  /// Collision layer number (the battle uses 9 and 10).
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Shown / hidden.
  bool activeSelf() const { return active_; }
  /// Shown, and every ancestor shown.
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Transform. Positions are world units; rotation is degrees about z.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  /// World position, composed through the parents.
  Vec3 position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
  }
  void setPosition(Vec3 world);
  /// World scale (product of the scales up the chain).
  Vec3 lossyScale() const;
  float rotation() const;
  /// Maps a point from this object's local space into world space.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Hierarchy. Children are kept in sibling order (later siblings draw on top).
  GameObject* parent() const { return parent_; }
  /// Re-parents the object; with keepWorldPosition the world position is preserved.
  void setParent(GameObject* parent, bool keepWorldPosition = false);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* findChild(const std::string& name) const;
  int siblingIndex() const;
  void setAsLastSibling();
  void setAsFirstSibling();
  GameObject* root();

  // Behaviours.
  template <class T, class... Args>
  T& addBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getBehaviour() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getBehaviours() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }
    return out;
  }
  /// Depth-first search of this object and its descendants.
  template <class T>
  T* getBehaviourInChildren(bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy()) return nullptr;
    if (auto* t = getBehaviour<T>()) return t;
    for (auto* c : children_) {
      if (auto* t = c->getBehaviourInChildren<T>(includeHidden)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* getBehaviourInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->getBehaviour<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  /// Destroys this object and its children at the end of the frame.
  void destroy();
  /// True from the destroy call on (the object still exists until the end of the frame).
  bool destroyPending() const { return destroyPending_; }
  /// Kept alive across scene loads (roots only; children follow their root).
  void setKeepAlive(bool keep) { keepAlive_ = keep; }
  bool keepAlive() const { return keepAlive_; }

 private:
  friend class Engine;
  friend class Behaviour;
  void attach(std::unique_ptr<Behaviour> behaviour);
  void notifyActiveChanged(bool nowActive);
  /// Queues the hidden objects of this shown subtree that still have behaviours to start.
  void wakeDormantStarts();
  /// Asks the engine to start this object's behaviours at the next chance.
  void queueStarts();

  // What the frame reads of every object (its place, whether it is shown or dying, its parent
  // and behaviours) comes first: with the object on a cache line of its own, one line holds it.
  Engine* engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Vec3 localPosition_{};
  int layer_ = 0;
  bool active_ = true;
  bool destroyPending_ = false;
  bool keepAlive_ = false;
  // The engine's bookkeeping: queued to start behaviours, hidden with behaviours still to
  // start, listed for the frame's updates.
  bool startQueued_ = false;
  bool startDormant_ = false;
  bool updateListed_ = false;
  ObjectId id_;
  std::uint64_t order_;  // creation order in the engine
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  std::vector<GameObject*> children_;
  std::string name_;
  std::string tag_;
};

/// The first behaviour of type T on an object, searched for again only when asked about
/// another object or when behaviours were added to this one (they are never taken away).
template <class T>
class CachedBehaviour {
 public:
  T* of(const GameObject& object) {
    if (object.id() != id_ || object.behaviours().size() != count_) {
      id_ = object.id();
      count_ = object.behaviours().size();
      found_ = object.getBehaviour<T>();
    }
    return found_;
  }

 private:
  ObjectId id_{};
  size_t count_ = 0;
  T* found_ = nullptr;
};

}  // namespace engine
