#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/physics.h"

namespace engine::physics {

namespace {

// Category bits: one bit per collision layer (0 to 13) for the queries, plus the level the
// body moves on. Ground bodies touch ground bodies, flyers touch flyers.
constexpr std::uint16_t kGroundBit = 1u << 14;
constexpr std::uint16_t kFlyingBit = 1u << 15;
// A move longer than this in one frame is a teleport, not a walk.
constexpr float kTeleportDistance = 1.0f;
constexpr float kSpawnJitter = 0.002f;
// Share of their overlap that two frozen bodies remove each frame.
constexpr float kFrozenSeparationRate = 0.1f;
constexpr int kVelocityIterations = 4;
constexpr int kPositionIterations = 2;

std::uint16_t layerBit(int layer) {
  return layer >= 0 && layer < 14 ? static_cast<std::uint16_t>(1u << layer) : 0;
}

b2Filter filterFor(int layer, bool flying) {
  b2Filter f;
  f.categoryBits = static_cast<std::uint16_t>(layerBit(layer) | (flying ? kFlyingBit : kGroundBit));
  f.maskBits = flying ? kFlyingBit : kGroundBit;
  return f;
}

b2Body* asBody(void* p) { return static_cast<b2Body*>(p); }

void applyMass(b2Body& body, float mass) {
  b2MassData data;
  data.mass = std::max(mass, 0.001f);
  data.center = b2Vec2(0, 0);
  data.I = 0;
  body.SetMassData(&data);
}

}  // namespace

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0, 0)};
  std::vector<CircleBody*> bodies;
  std::map<std::string, int, std::less<>> layers;
  unsigned created = 0;
  unsigned bodiesMade = 0;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Bodies that outlive the world must not touch it again.
  for (auto* b : impl_->bodies) {
    b->world_ = nullptr;
    b->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (auto* w = engine.getSystem<PhysicsWorld>()) return *w;
  return engine.addSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::nameLayer(int layer, std::string name) {
  impl_->layers[std::move(name)] = layer;
}

int PhysicsWorld::layerNumber(const std::string& name) const {
  auto it = impl_->layers.find(name);
  return it == impl_->layers.end() ? -1 : it->second;
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

bool PhysicsWorld::occupied(Vec2 point) const {
  const b2Vec2 at(point.x, point.y);
  struct Query : b2QueryCallback {
    b2Vec2 at;
    bool hit = false;
    bool ReportFixture(b2Fixture* fixture) override {
      hit = b2DistanceSquared(fixture->GetBody()->GetPosition(), at) < 1e-8f;
      return !hit;
    }
  } query;
  query.at = at;
  b2AABB box;
  box.lowerBound = at - b2Vec2(1e-3f, 1e-3f);
  box.upperBound = at + b2Vec2(1e-3f, 1e-3f);
  impl_->world.QueryAABB(&query, box);
  return query.hit;
}

void PhysicsWorld::add(CircleBody& cb) {
  GameObject& o = cb.gameObject();
  b2BodyDef def;
  def.type = cb.frozen_ ? b2_kinematicBody : b2_dynamicBody;
  const Vec3 p = o.position();
  def.position = b2Vec2(p.x, p.y);
  if (occupied({p.x, p.y})) {
    // Circles on exactly one point never separate (their contact has no normal), so a body
    // placed on another starts a hair off the spot, along a golden-angle spiral.
    const float angle = 2.3999632f * static_cast<float>(++impl_->created);
    def.position += b2Vec2(kSpawnJitter * std::cos(angle), kSpawnJitter * std::sin(angle));
  }
  def.fixedRotation = true;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&cb);
  b2Body* body = impl_->world.CreateBody(&def);

  b2CircleShape shape;
  shape.m_radius = cb.radius;
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 1;
  fd.friction = 0;
  fd.restitution = 0;
  fd.filter = filterFor(o.layer(), cb.flying_);
  fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&cb);
  body->CreateFixture(&fd);
  if (!cb.frozen_) applyMass(*body, cb.mass_);

  cb.world_ = this;
  cb.body_ = body;
  cb.order_ = impl_->bodiesMade++;
  cb.synced_ = {p.x, p.y};  // the jitter reaches the object with the next step
  cb.syncedLayer_ = o.layer();
  impl_->bodies.push_back(&cb);
}

void PhysicsWorld::remove(CircleBody& cb) {
  if (cb.body_) impl_->world.DestroyBody(asBody(cb.body_));
  cb.body_ = nullptr;
  cb.world_ = nullptr;
  std::erase(impl_->bodies, &cb);
}

void PhysicsWorld::overlapCircle(Vec2 center, float radius, int layer,
                                 std::vector<CircleBody*>& out) const {
  out.clear();
  const std::uint16_t bit = layerBit(layer);
  if (bit == 0 || radius < 0) return;
  struct Query : b2QueryCallback {
    b2Vec2 c;
    float r2;
    std::uint16_t bit;
    std::vector<CircleBody*>* out;
    bool ReportFixture(b2Fixture* fixture) override {
      if ((fixture->GetFilterData().categoryBits & bit) == 0) return true;
      const b2Body* body = fixture->GetBody();
      if (!body->IsEnabled()) return true;
      const b2Vec2 d = body->GetPosition() - c;
      if (d.x * d.x + d.y * d.y <= r2) {
        // Box2D keeps our body as an integer in its user data.
        out->push_back(reinterpret_cast<CircleBody*>(  // NOLINT(performance-no-int-to-ptr)
            fixture->GetUserData().pointer));
      }
      return true;
    }
  } query;
  query.c = b2Vec2(center.x, center.y);
  query.r2 = radius * radius;
  query.bit = bit;
  query.out = &out;
  b2AABB box;
  box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
  box.upperBound = b2Vec2(center.x + radius, center.y + radius);
  impl_->world.QueryAABB(&query, box);
}

std::vector<CircleBody*> PhysicsWorld::overlapCircle(Vec2 center, float radius, int layer) const {
  std::vector<CircleBody*> out;
  overlapCircle(center, radius, layer, out);
  return out;
}

std::vector<CircleBody*> PhysicsWorld::overlapCircle(Vec2 center, float radius,
                                                     const std::string& layer) const {
  return overlapCircle(center, radius, layerNumber(layer));
}

void PhysicsWorld::syncNow() { step(0); }

Vec2 PhysicsWorld::frozenSeparation(const CircleBody& cb, float seconds) const {
  // The solver never makes contacts between two frozen (kinematic) bodies, so frozen units
  // dropped on one spot would stay piled up. They step aside by themselves instead, a part of
  // the overlap each frame; other bodies still never move them.
  const b2Body* self = asBody(cb.body_);
  struct Query : b2QueryCallback {
    const b2Body* self;
    float radius;
    b2Vec2 push{0, 0};
    bool ReportFixture(b2Fixture* fixture) override {
      const b2Body* other = fixture->GetBody();
      if (other == self || other->GetType() != b2_kinematicBody || !other->IsEnabled()) {
        return true;
      }
      const b2Fixture* own = self->GetFixtureList();
      if ((own->GetFilterData().maskBits & fixture->GetFilterData().categoryBits) == 0) {
        return true;
      }
      b2Vec2 d = self->GetPosition() - other->GetPosition();
      const float reach = radius + fixture->GetShape()->m_radius;
      float len = d.Length();
      if (len >= reach) return true;
      if (len < 1e-6f) {
        // Exactly on one point: the earlier body stays, the later one moves off.
        const auto* mine =
            reinterpret_cast<const CircleBody*>(  // NOLINT(performance-no-int-to-ptr)
                const_cast<b2Body*>(self)->GetUserData().pointer);
        const auto* theirs =
            reinterpret_cast<const CircleBody*>(  // NOLINT(performance-no-int-to-ptr)
                const_cast<b2Body*>(other)->GetUserData().pointer);
        if (mine->order_ < theirs->order_) return true;
        d = b2Vec2(1, 0);
        len = 1;
      }
      push += (reach - len) / len * d;
      return true;
    }
  } query;
  query.self = self;
  query.radius = self->GetFixtureList()->GetShape()->m_radius;
  const b2Vec2 c = self->GetPosition();
  b2AABB box;
  box.lowerBound = c - b2Vec2(2 * query.radius + 1, 2 * query.radius + 1);
  box.upperBound = c + b2Vec2(2 * query.radius + 1, 2 * query.radius + 1);
  impl_->world.QueryAABB(&query, box);
  const b2Vec2 v = kFrozenSeparationRate / seconds * query.push;
  return {v.x, v.y};
}

void PhysicsWorld::step(float seconds) {
  // Objects moved themselves during the frame: turn each move into a velocity so the solver
  // can push bodies apart on the way, or teleport when the move is too long to be a walk.
  for (auto* cb : impl_->bodies) {
    b2Body* body = asBody(cb->body_);
    GameObject& o = cb->gameObject();
    const bool live = !o.destroyPending() && o.activeInHierarchy();
    if (body->IsEnabled() != live) body->SetEnabled(live);
    if (!live) continue;
    if (o.layer() != cb->syncedLayer_) {
      cb->syncedLayer_ = o.layer();
      body->GetFixtureList()->SetFilterData(filterFor(o.layer(), cb->flying_));
    }
    const Vec3 p = o.position();
    const Vec2 delta = Vec2{p.x, p.y} - cb->synced_;
    if (seconds <= 0 || delta.length() > kTeleportDistance) {
      body->SetTransform(b2Vec2(p.x, p.y), 0);
      body->SetLinearVelocity(b2Vec2(0, 0));
    } else {
      b2Vec2 v(delta.x / seconds, delta.y / seconds);
      if (cb->frozen_) {
        const Vec2 apart = frozenSeparation(*cb, seconds);
        v += b2Vec2(apart.x, apart.y);
      }
      body->SetLinearVelocity(v);
    }
  }
  if (seconds > 0) impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
  for (auto* cb : impl_->bodies) {
    b2Body* body = asBody(cb->body_);
    if (!body->IsEnabled()) continue;
    const b2Vec2 bp = body->GetPosition();
    cb->synced_ = {bp.x, bp.y};
    GameObject& o = cb->gameObject();
    const Vec3 p = o.position();
    if (p.x != bp.x || p.y != bp.y) o.setPosition({bp.x, bp.y, p.z});
  }
}

void PhysicsWorld::afterUpdate(Engine& engine) { step(engine.time().deltaTime); }

void PhysicsWorld::beforeSceneUnload(Engine&) {
  // The scene's bodies go with their objects; nothing persists in the world.
}

// CircleBody ---------------------------------------------------------------------------------

void CircleBody::setMass(float mass) {
  mass_ = mass;
  if (body_ && !frozen_) applyMass(*asBody(body_), mass);
}

void CircleBody::setFrozen(bool frozen) {
  frozen_ = frozen;
  if (!body_) return;
  b2Body* body = asBody(body_);
  body->SetType(frozen ? b2_kinematicBody : b2_dynamicBody);
  if (!frozen) applyMass(*body, mass_);
}

void CircleBody::setFlying(bool flying) {
  flying_ = flying;
  if (body_) {
    asBody(body_)->GetFixtureList()->SetFilterData(filterFor(gameObject().layer(), flying));
  }
}

Vec2 CircleBody::bodyPosition() const {
  if (!body_) return synced_;
  const b2Vec2 p = asBody(body_)->GetPosition();
  return {p.x, p.y};
}

void CircleBody::start() { PhysicsWorld::of(engine()).add(*this); }

void CircleBody::onEnable() {
  if (body_) asBody(body_)->SetEnabled(true);
}

void CircleBody::onDisable() {
  if (body_) asBody(body_)->SetEnabled(false);
}

void CircleBody::onDestroy() {
  if (world_) world_->remove(*this);
}

CircleBody::~CircleBody() {
  if (world_) world_->remove(*this);
}

}  // namespace engine::physics
