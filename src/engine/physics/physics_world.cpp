#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/log.h"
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

// Collision layers 0 to 13 have a category bit each.
constexpr int kLayerCount = 14;

// The grid's layer of a body with these category bits: its layer's number, or kLayerCount for
// none.
int bandOfBits(std::uint16_t categoryBits) {
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if ((categoryBits & (1u << layer)) != 0) return layer;
  }
  return kLayerCount;
}

b2Filter filterFor(int layer, bool flying) {
  b2Filter f;
  f.categoryBits = static_cast<std::uint16_t>(layerBit(layer) | (flying ? kFlyingBit : kGroundBit));
  f.maskBits = flying ? kFlyingBit : kGroundBit;
  return f;
}

b2Body* asBody(void* p) { return static_cast<b2Body*>(p); }

// The broad-phase entry of a circle's fixture (a circle has one). The fixture gives out its
// entry's box, the entry's first member, and so the entry.
std::int32_t proxyOf(const b2Fixture& fixture) {
  static_assert(std::is_standard_layout_v<b2FixtureProxy>);
  static_assert(offsetof(b2FixtureProxy, aabb) == 0);
  return reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0))->proxyId;
}

void applyMass(b2Body& body, float mass) {
  b2MassData data;
  data.mass = std::max(mass, 0.001f);
  data.center = b2Vec2(0, 0);
  data.I = 0;
  body.SetMassData(&data);
}

}  // namespace

// Side of a grid cell, world units: about a unit's spacing in a crowd, so that a search
// circle of a few units covers few cells.
constexpr float kGridCell = 1.0f;

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0, 0)};
  std::vector<CircleBody*> bodies;
  std::map<std::string, int, std::less<>> layers;
  unsigned created = 0;
  unsigned bodiesMade = 0;
  /// A scene was unloaded: its successor's first body finds a new world.
  bool renew = false;
  /// A body that lost its place has been reported (once a world).
  bool warnedLost = false;

  // The enabled bodies by collision layer and grid cell, made from their positions after a
  // step: a layer's cells in rows, each cell's bodies together, cellStart[i] to
  // cellStart[i + 1], the layers one after another (a search reads only the layer it wants).
  struct GridBody {
    b2Vec2 at;
    std::uint16_t categoryBits;
    bool frozen;  // a kinematic body
    float radius;
  };
  float largestRadius = 0;
  bool gridDirty = true;
  float cell = kGridCell;
  b2Vec2 origin{0, 0};
  int columns = 0;
  int rows = 0;
  std::vector<std::uint32_t> cellStart;
  // For each layer number (kLayerCount for a body on none), its place among the layers in the
  // grid, or -1 when no body is on it; and how many layers the grid holds.
  std::array<int, kLayerCount + 1> bandOf{};
  int bands = 0;
  std::vector<GridBody> grid;
  // Beside each grid body, what a hit needs (kept apart so that the scan reads less).
  std::vector<NearbyBody> gridHits;
  std::vector<GridBody> unsorted;
  std::vector<NearbyBody> unsortedHits;
  std::vector<std::uint32_t> cellOf;
  // nearbyCircle's places of the bodies within reach, kept between calls.
  std::vector<std::uint32_t> picked;
  SearchCount searchCount;
  // Each broad-phase entry's place in a walk of the whole tree, by entry number, made on the
  // first tie after the tree changed. The walk reads the tree alone, not the bodies.
  static constexpr std::uint32_t kUnranked = UINT32_MAX;
  std::vector<std::uint32_t> rankOfProxy;
  bool ranksDirty = true;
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

PhysicsWorld::SearchCount PhysicsWorld::searchCount() const { return impl_->searchCount; }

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
  if (std::exchange(impl_->renew, false) && impl_->bodies.empty()) {
    auto layers = std::move(impl_->layers);
    impl_ = std::make_unique<Impl>();
    impl_->layers = std::move(layers);
  }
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
  bodiesChanged();
}

void PhysicsWorld::remove(CircleBody& cb) {
  if (cb.body_) impl_->world.DestroyBody(asBody(cb.body_));
  cb.body_ = nullptr;
  cb.world_ = nullptr;
  std::erase(impl_->bodies, &cb);
  bodiesChanged();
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

void PhysicsWorld::bodiesChanged() {
  impl_->gridDirty = true;
  impl_->ranksDirty = true;
}

void PhysicsWorld::rankBodies() const {
  // The tree is walked depth first in one fixed order whatever the query box, so the order in
  // which a box round everything reports two bodies is the order any box holding both does.
  // The world's own query reports in the broad phase's order.
  Impl& g = *impl_;
  std::fill(g.rankOfProxy.begin(), g.rankOfProxy.end(), Impl::kUnranked);
  struct Walk {
    std::vector<std::uint32_t>* ranks;
    std::uint32_t next = 0;
    // NOLINTNEXTLINE(readability-identifier-naming): the name Box2D's tree query calls
    bool QueryCallback(std::int32_t proxy) {
      const auto at = static_cast<size_t>(proxy);
      if (at >= ranks->size()) ranks->resize(at + 1, Impl::kUnranked);
      (*ranks)[at] = next++;
      return true;
    }
  } walk{&g.rankOfProxy};
  constexpr float kEverywhere = 1e30f;
  b2AABB box;
  box.lowerBound = b2Vec2(-kEverywhere, -kEverywhere);
  box.upperBound = b2Vec2(kEverywhere, kEverywhere);
  g.world.GetContactManager().m_broadPhase.Query(&walk, box);
  g.ranksDirty = false;
}

// Asks the memory system, a few places ahead in a walk over every body, for what the walk
// reads of each: the body, then its rigid body and its object, then (for the grid) its
// fixture. A large battle's bodies lie far apart in memory and each would be waited for.
void PhysicsWorld::prefetchBodies(const std::vector<CircleBody*>& bodies, size_t i, bool fixtures) {
  constexpr size_t kBodyAhead = 8, kPartsAhead = 4, kFixtureAhead = 2;
  if (i + kBodyAhead < bodies.size()) __builtin_prefetch(bodies[i + kBodyAhead]);
  if (i + kPartsAhead < bodies.size()) {
    const CircleBody& cb = *bodies[i + kPartsAhead];
    const auto* body = static_cast<const char*>(cb.body_);
    __builtin_prefetch(body);
    __builtin_prefetch(body + 64);
    __builtin_prefetch(&cb.gameObject());
  }
  if (fixtures && i + kFixtureAhead < bodies.size()) {
    if (const void* body = bodies[i + kFixtureAhead]->body_) {
      __builtin_prefetch(static_cast<const b2Body*>(body)->GetFixtureList());
    }
  }
}

void PhysicsWorld::buildGrid() const {
  Impl& g = *impl_;
  g.gridDirty = false;
  g.unsorted.clear();
  g.unsortedHits.clear();
  g.largestRadius = 0;
  b2Vec2 low(0, 0), high(0, 0);
  for (size_t i = 0; i < g.bodies.size(); ++i) {
    prefetchBodies(g.bodies, i, true);
    CircleBody* cb = g.bodies[i];
    const b2Body* body = asBody(cb->body_);
    if (!body->IsEnabled()) continue;
    const b2Vec2 p = body->GetPosition();
    if (g.unsorted.empty()) low = high = p;
    low = b2Min(low, p);
    high = b2Max(high, p);
    const b2Fixture* f = body->GetFixtureList();
    g.unsorted.push_back({p, f->GetFilterData().categoryBits, body->GetType() == b2_kinematicBody,
                          f->GetShape()->m_radius});
    g.unsortedHits.push_back({cb, &cb->gameObject(), cb->owner_, cb->flying_, proxyOf(*f)});
    g.largestRadius = std::max(g.largestRadius, f->GetShape()->m_radius);
  }
  // Far-flung bodies make the cells larger rather than the grid huge.
  g.cell = kGridCell;
  const size_t cap = 4 * g.unsorted.size() + 64;
  for (;;) {
    g.columns = static_cast<int>((high.x - low.x) / g.cell) + 1;
    g.rows = static_cast<int>((high.y - low.y) / g.cell) + 1;
    if (static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows) <= cap) break;
    g.cell *= 2;
  }
  g.origin = low;
  g.bandOf.fill(-1);
  g.bands = 0;
  for (const auto& e : g.unsorted) {
    const int band = bandOfBits(e.categoryBits);
    if (g.bandOf[static_cast<size_t>(band)] < 0) g.bandOf[static_cast<size_t>(band)] = g.bands++;
  }
  const size_t cells = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
  const size_t allCells = cells * static_cast<size_t>(g.bands);
  g.cellStart.assign(allCells + 1, 0);
  g.cellOf.resize(g.unsorted.size());
  for (size_t i = 0; i < g.unsorted.size(); ++i) {
    const b2Vec2 p = g.unsorted[i].at;
    const int cx = std::min(static_cast<int>((p.x - low.x) / g.cell), g.columns - 1);
    const int cy = std::min(static_cast<int>((p.y - low.y) / g.cell), g.rows - 1);
    const auto band =
        static_cast<size_t>(g.bandOf[static_cast<size_t>(bandOfBits(g.unsorted[i].categoryBits))]);
    g.cellOf[i] =
        static_cast<std::uint32_t>(band * cells + static_cast<size_t>(cy * g.columns + cx));
    ++g.cellStart[g.cellOf[i] + 1];
  }
  for (size_t c = 0; c < allCells; ++c) g.cellStart[c + 1] += g.cellStart[c];
  g.grid.resize(g.unsorted.size());
  g.gridHits.resize(g.unsorted.size());
  std::vector<std::uint32_t>& fill = g.cellOf;  // reused: each body's slot in the grid
  std::vector<std::uint32_t> next(g.cellStart.begin(), g.cellStart.end() - 1);
  for (size_t i = 0; i < g.unsorted.size(); ++i) fill[i] = next[fill[i]]++;
  for (size_t i = 0; i < g.unsorted.size(); ++i) {
    g.grid[fill[i]] = g.unsorted[i];
    g.gridHits[fill[i]] = g.unsortedHits[i];
  }
}

namespace {

// Calls `visit(begin, end)` with runs of grid places that together hold every grid body on the
// grid's layers `firstBand` to `lastBand` whose centre may lie within `radius` of `c` (a
// superset: the callers test the distance themselves).
template <class Grid, class Visit>
void forCellsAround(const Grid& g, int firstBand, int lastBand, b2Vec2 c, float radius,
                    Visit&& visit) {
  if (g.grid.empty() || firstBand < 0) return;
  // The cells the circle's box covers, a hair wider so that no rounding loses a body on its
  // edge, clipped to the grid.
  const float reach = radius + 1e-3f;
  const float x0 = (c.x - reach - g.origin.x) / g.cell;
  const float x1 = (c.x + reach - g.origin.x) / g.cell;
  const float y0 = (c.y - reach - g.origin.y) / g.cell;
  const float y1 = (c.y + reach - g.origin.y) / g.cell;
  if (x1 < 0 || y1 < 0 || x0 >= static_cast<float>(g.columns) || y0 >= static_cast<float>(g.rows)) {
    return;
  }
  const int cx0 = std::max(static_cast<int>(x0), 0);
  const int cx1 = std::min(static_cast<int>(x1), g.columns - 1);
  const int cy0 = std::max(static_cast<int>(y0), 0);
  const int cy1 = std::min(static_cast<int>(y1), g.rows - 1);
  const size_t cells = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
  for (int band = firstBand; band <= lastBand; ++band) {
    for (int cy = cy0; cy <= cy1; ++cy) {
      const size_t rowStart = static_cast<size_t>(band) * cells +
                              static_cast<size_t>(cy) * static_cast<size_t>(g.columns);
      const std::uint32_t begin = g.cellStart[rowStart + static_cast<size_t>(cx0)];
      const std::uint32_t end = g.cellStart[rowStart + static_cast<size_t>(cx1) + 1];
      if (begin < end) visit(begin, end);
    }
  }
}

}  // namespace

void PhysicsWorld::nearbyCircle(Vec2 center, float radius, int layer,
                                std::vector<NearbyBody>& out) const {
  out.clear();
  const std::uint16_t bit = layerBit(layer);
  if (bit == 0 || radius < 0) return;
  if (impl_->gridDirty) buildGrid();
  const b2Vec2 c(center.x, center.y);
  const float r2 = radius * radius;
  const int band = impl_->bandOf[static_cast<size_t>(layer)];
  // The places of the bodies within reach first, without a branch per body (in a crowd about
  // half are, in no pattern a guess could follow), then their hits.
  Impl& g = *impl_;
  if (g.picked.size() < g.grid.size()) g.picked.resize(g.grid.size());
  std::uint32_t* picked = g.picked.data();
  size_t count = 0;
  forCellsAround(g, band, band, c, radius, [&](std::uint32_t begin, std::uint32_t end) {
    for (std::uint32_t i = begin; i < end; ++i) {
      const Impl::GridBody& e = g.grid[i];
      // The same test, in the same arithmetic, as overlapCircle's.
      const b2Vec2 d = e.at - c;
      const bool within = (e.categoryBits & bit) != 0 && d.x * d.x + d.y * d.y <= r2;
      picked[count] = i;
      count += within ? 1 : 0;
    }
  });
  ++g.searchCount.searches;
  g.searchCount.found += count;
  for (size_t k = 0; k < count; ++k) {
    const NearbyBody& hit = g.gridHits[picked[k]];
    // The caller reads the object next; in a large crowd it is rarely in the cache.
    __builtin_prefetch(hit.object);
    out.push_back(hit);
  }
}

CircleBody* PhysicsWorld::firstReported(const std::vector<NearbyBody>& bodies) const {
  // A walk of the tree per tie cost more than the search itself in a large crowd: the ranks
  // of one walk serve every tie until the tree changes.
  if (impl_->ranksDirty) rankBodies();
  const std::vector<std::uint32_t>& ranks = impl_->rankOfProxy;
  CircleBody* first = nullptr;
  std::uint32_t best = Impl::kUnranked;
  for (const auto& hit : bodies) {
    const auto at = static_cast<size_t>(hit.proxy);
    const std::uint32_t rank = at < ranks.size() ? ranks[at] : Impl::kUnranked;
    if (rank < best) {
      best = rank;
      first = hit.body;
    }
  }
  return first;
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

std::optional<Vec2> PhysicsWorld::frozenSeparationFromGrid(const CircleBody& cb,
                                                           float seconds) const {
  // The grid holds the bodies as the broad phase does until a body changes in the step. The
  // sum of pushes depends on the order they are added in, which only the broad phase knows,
  // so with two or more the caller asks it.
  const b2Body* self = asBody(cb.body_);
  const b2Fixture* own = self->GetFixtureList();
  const float radius = own->GetShape()->m_radius;
  const std::uint16_t mask = own->GetFilterData().maskBits;
  const b2Vec2 c = self->GetPosition();
  b2Vec2 push(0, 0);
  int pushes = 0;
  forCellsAround(*impl_, 0, impl_->bands - 1, c, radius + impl_->largestRadius,
                 [&](std::uint32_t begin, std::uint32_t end) {
                   for (std::uint32_t i = begin; i < end; ++i) {
                     // What the grid holds decides; the other body itself is read only
                     // for an exact overlap.
                     const Impl::GridBody& e = impl_->grid[i];
                     if (!e.frozen || (mask & e.categoryBits) == 0) continue;
                     const NearbyBody& hit = impl_->gridHits[i];
                     if (hit.body == &cb) continue;
                     b2Vec2 d = c - e.at;
                     const float reach = radius + e.radius;
                     float len = d.Length();
                     if (len >= reach) continue;
                     if (len < 1e-6f) {
                       if (cb.order_ < hit.body->order_) continue;
                       d = b2Vec2(1, 0);
                       len = 1;
                     }
                     push += (reach - len) / len * d;
                     ++pushes;
                   }
                 });
  if (pushes > 1) return std::nullopt;
  const b2Vec2 v = kFrozenSeparationRate / seconds * push;
  return Vec2{v.x, v.y};
}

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
  // Frozen bodies look for one another in the grid while it still matches the broad phase,
  // that is until a body is moved, shown, hidden or moved to another layer here.
  if (impl_->gridDirty) buildGrid();
  bool gridCurrent = true;
  const std::vector<CircleBody*>& bodies = impl_->bodies;
  for (size_t i = 0; i < bodies.size(); ++i) {
    prefetchBodies(bodies, i, false);
    CircleBody* cb = bodies[i];
    b2Body* body = asBody(cb->body_);
    GameObject& o = cb->gameObject();
    const bool live = !o.destroyPending() && o.activeInHierarchy();
    if (body->IsEnabled() != live) {
      body->SetEnabled(live);
      gridCurrent = false;
    }
    if (!live) continue;
    if (o.layer() != cb->syncedLayer_) {
      cb->syncedLayer_ = o.layer();
      body->GetFixtureList()->SetFilterData(filterFor(o.layer(), cb->flying_));
      gridCurrent = false;
    }
    const Vec3 p = o.position();
    const Vec2 delta = Vec2{p.x, p.y} - cb->synced_;
    if (seconds <= 0 || delta.length() > kTeleportDistance) {
      body->SetTransform(b2Vec2(p.x, p.y), 0);
      body->SetLinearVelocity(b2Vec2(0, 0));
      gridCurrent = false;
    } else {
      b2Vec2 v(delta.x / seconds, delta.y / seconds);
      if (cb->frozen_) {
        std::optional<Vec2> apart;
        if (gridCurrent) apart = frozenSeparationFromGrid(*cb, seconds);
        if (!apart) apart = frozenSeparation(*cb, seconds);
        v += b2Vec2(apart->x, apart->y);
      }
      body->SetLinearVelocity(v);
    }
  }
  if (seconds > 0) impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
  for (size_t i = 0; i < bodies.size(); ++i) {
    prefetchBodies(bodies, i, false);
    CircleBody* cb = bodies[i];
    b2Body* body = asBody(cb->body_);
    if (!body->IsEnabled()) continue;
    b2Vec2 bp = body->GetPosition();
    if (!std::isfinite(bp.x) || !std::isfinite(bp.y) || !std::isfinite(body->GetAngle())) {
      // Rarely the solver leaves a frozen body squeezed in a crowd with no number for its turn
      // and so for its place; one such body would break the grid and every search after it.
      // It goes back to where it last stood, at rest.
      if (!impl_->warnedLost) engine::logWarning("physics: a body lost its place; put back");
      impl_->warnedLost = true;
      bp = b2Vec2(cb->synced_.x, cb->synced_.y);
      body->SetTransform(bp, 0);
      body->SetLinearVelocity(b2Vec2(0, 0));
      body->SetAngularVelocity(0);
    }
    cb->synced_ = {bp.x, bp.y};
    GameObject& o = cb->gameObject();
    const Vec3 p = o.position();
    if (p.x != bp.x || p.y != bp.y) o.setPosition({bp.x, bp.y, p.z});
  }
  bodiesChanged();
}

void PhysicsWorld::afterUpdate(Engine& engine) { step(engine.time().deltaTime); }

void PhysicsWorld::beforeSceneUnload(Engine&) {
  // The scene's bodies go with their objects, and the next scene's world starts as new: the
  // broad phase's ids and the spawn spiral of earlier battles would make a battle play out
  // otherwise after them than alone, as a run's replay plays it.
  impl_->renew = true;
}

// CircleBody ---------------------------------------------------------------------------------

void CircleBody::setMass(float mass) {
  mass_ = mass;
  if (body_ && !frozen_) applyMass(*asBody(body_), mass);
}

void CircleBody::setOwner(Behaviour* owner) {
  owner_ = owner;
  if (world_) world_->bodiesChanged();
}

void CircleBody::setFrozen(bool frozen) {
  frozen_ = frozen;
  if (!body_) return;
  b2Body* body = asBody(body_);
  body->SetType(frozen ? b2_kinematicBody : b2_dynamicBody);
  world_->bodiesChanged();
  if (!frozen) applyMass(*body, mass_);
}

void CircleBody::setFlying(bool flying) {
  flying_ = flying;
  if (body_) {
    asBody(body_)->GetFixtureList()->SetFilterData(filterFor(gameObject().layer(), flying));
    world_->bodiesChanged();
  }
}

Vec2 CircleBody::bodyPosition() const {
  if (!body_) return synced_;
  const b2Vec2 p = asBody(body_)->GetPosition();
  return {p.x, p.y};
}

void CircleBody::start() { PhysicsWorld::of(engine()).add(*this); }

void CircleBody::onEnable() {
  if (!body_) return;
  asBody(body_)->SetEnabled(true);
  world_->bodiesChanged();
}

void CircleBody::onDisable() {
  if (!body_) return;
  asBody(body_)->SetEnabled(false);
  world_->bodiesChanged();
}

void CircleBody::onDestroy() {
  if (world_) world_->remove(*this);
}

CircleBody::~CircleBody() {
  if (world_) world_->remove(*this);
}

}  // namespace engine::physics
