// 2D physics for the battlefield: circle bodies with mass, frozen bodies, ground and flying
// levels, and circle overlap queries on one collision layer. Box2D stays inside this folder;
// the game only sees these types.
//
// Objects move themselves (units walk by setting their positions); once per frame, after the
// updates, the world turns each object's move into a body velocity, lets the bodies push one
// another apart and writes the settled positions back to the objects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine::physics {

class PhysicsWorld;
class CircleBody;

/// A collider found by nearbyCircle, with its object and owner at hand.
struct NearbyBody {
  CircleBody* body;
  GameObject* object;
  Behaviour* owner;
  /// On the flying level (CircleBody::flying).
  bool flying;
  /// The body's entry in the broad phase, for firstReported.
  std::int32_t proxy;
};

/// A circle collider with its rigid body, on the object's collision layer (GameObject::layer).
/// The body is made when the behaviour starts and removed with the object.
class CircleBody : public Behaviour {
 public:
  /// Radius in world units; read when the body is made.
  float radius = 0.3f;

  /// Mass in relative units (1 for an ordinary unit). Heavier bodies are pushed less.
  void setMass(float mass);
  float mass() const { return mass_; }
  /// A frozen body is never pushed by other bodies; its object's own moves still apply.
  void setFrozen(bool frozen);
  bool frozen() const { return frozen_; }
  /// Flying bodies only touch other flying bodies: flyers pass over the ground.
  void setFlying(bool flying);
  bool flying() const { return flying_; }
  /// The body's position after the last physics step (world units).
  Vec2 bodyPosition() const;
  /// The behaviour this body belongs to (a unit sets itself), so a query's hit reaches it
  /// without a search of the object's behaviours; nullptr until set.
  Behaviour* owner() const { return owner_; }
  void setOwner(Behaviour* owner);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~CircleBody() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  Behaviour* owner_ = nullptr;
  void* body_ = nullptr;  // b2Body, owned by the world
  Vec2 synced_{};         // where the body was last written to the object
  int syncedLayer_ = -1;
  unsigned order_ = 0;  // creation order in the world, for stable tie-breaks
  float mass_ = 1;
  bool frozen_ = false;
  bool flying_ = false;
};

/// The physics world of the running scene; a System stepped after the behaviours' updates.
class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The engine's world, made and added on first use.
  static PhysicsWorld& of(Engine& engine);

  /// Names a collision layer number for the name-based query ("Enemy" 9 and so on).
  void nameLayer(int layer, std::string name);
  /// The number of a named layer, or -1.
  int layerNumber(const std::string& name) const;

  /// Every collider on `layer` whose centre lies within `radius` of `center`, in the order the
  /// broad phase reports them (stable for a given world history). Clears `out` first.
  void overlapCircle(Vec2 center, float radius, int layer, std::vector<CircleBody*>& out) const;
  std::vector<CircleBody*> overlapCircle(Vec2 center, float radius, int layer) const;
  std::vector<CircleBody*> overlapCircle(Vec2 center, float radius, const std::string& layer) const;
  /// The same colliders as overlapCircle, in no set order, from a grid of the bodies made at
  /// most once per step: for the searches every unit runs every frame. Clears `out` first.
  void nearbyCircle(Vec2 center, float radius, int layer, std::vector<NearbyBody>& out) const;
  /// Of these bodies found by nearbyCircle since the last step, the one that overlapCircle
  /// lists first whenever it lists them all (the broad phase walks its tree in one fixed
  /// order); nullptr for none.
  CircleBody* firstReported(const std::vector<NearbyBody>& bodies) const;

  /// How many nearbyCircle searches ran and how many bodies they found, since the world was
  /// made: a crowd's cost per unit follows the bodies each search finds.
  struct SearchCount {
    std::uint64_t searches = 0;
    std::uint64_t found = 0;
  };
  SearchCount searchCount() const;

  /// Moves every body to its object at once (no pushing); tests and teleports.
  void syncNow();
  /// Live bodies.
  size_t bodyCount() const;

  void afterUpdate(Engine& engine) override;
  void beforeSceneUnload(Engine& engine) override;

 private:
  friend class CircleBody;
  void add(CircleBody& body);
  void remove(CircleBody& body);
  void step(float seconds);
  /// True when a body's centre sits on `at`.
  bool occupied(Vec2 at) const;
  /// The velocity that moves a frozen body out of the other frozen bodies it overlaps.
  Vec2 frozenSeparation(const CircleBody& body, float seconds) const;
  /// The same from the grid, or nothing when the broad phase's order is needed.
  std::optional<Vec2> frozenSeparationFromGrid(const CircleBody& body, float seconds) const;
  /// The bodies moved, came, went, or changed level or layer: the grid is made again on use.
  void bodiesChanged();
  void buildGrid() const;
  /// Asks for what a walk over every body reads, a few places ahead of place `i`.
  static void prefetchBodies(const std::vector<CircleBody*>& bodies, size_t i, bool fixtures);
  /// Numbers every broad-phase entry in its report order (firstReported's ties).
  void rankBodies() const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
