/*
 * Keeps the object tree: parent links, child lists, shown state and transforms. World values are
 * not stored but worked out through the parents on each call, and setPosition converts back to
 * local space. A change of shown state runs down the subtree, calling started behaviours and
 * queuing the starts that waited while hidden.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
// A child is listed once, and the one that moves is most often the first (the oldest of a
// row of floating numbers going back to its parking place) or among the last added: look at
// the first, then from the back, and stop there.
void dropChild(std::vector<GameObject*>& children, const GameObject* child) {
  if (!children.empty() && children.front() == child) {
    children.erase(children.begin());
    return;
  }
  auto it = std::find(children.rbegin(), children.rend(), child);
  // The base of a reverse iterator lies one element past the one it refers to, hence the extra
  // step.
  if (it != children.rend()) children.erase(std::next(it).base());
}
}  // namespace

// A null pointer leaves the default id, which refers to no object.
ObjectRef::ObjectRef(const GameObject* object) {
  if (object) {
    engine_ = &object->engine();
    id_ = object->id();
  }
}

Engine& Behaviour::engine() const { return object_->engine(); }

GameObject::GameObject(Engine& engine, ObjectId id, std::uint64_t order, std::string name)
    : engine_(&engine), id_(id), order_(order), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  // Under a hidden parent the flag changes but nothing becomes shown or hidden, so no behaviour is
  // told.
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = active;
  if (parentActive) notifyActiveChanged(active);
}

void GameObject::notifyActiveChanged(bool nowActive) {
  if (nowActive && startDormant_) queueStarts();
  for (auto& b : behaviours_) {
    // A behaviour that has not started gets neither call; its start is handled by the queue.
    if (!b->started_ || !b->enabled_) continue;
    if (nowActive) {
      b->onEnable();
    } else {
      b->onDisable();
    }
  }
  // A copy, because onEnable or onDisable may re-parent or reorder the children.
  auto kids = children_;
  for (auto* c : kids) {
    // A hidden child stays hidden whatever its parent does.
    if (c->active_) c->notifyActiveChanged(nowActive);
  }
}

namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kPi / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis scaled to almost zero cannot be inverted; it gives 0 instead of infinity or NaN.
Vec3 divSafe(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return std::fabs(y) < 1e-9f ? 0.f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Scales, rotates, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 GameObject::transformPoint(Vec3 local) const {
  Vec3 p = mul(local, localScale_);
  p = rotateZ(p, localRotation_) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse order, outermost parent first: (5, 2) from that example becomes
// (0, 2), (2, 0) and then (1, 0).
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  p = rotateZ(p - localPosition_, -localRotation_);
  return divSafe(p, localScale_);
}

void GameObject::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? mul(parent_->lossyScale(), localScale_) : localScale_;
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before the links change, since position() goes through the current parent.
  Vec3 world = position();
  if (parent_) dropChild(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) setPosition(world);
  // Moved under a shown parent, hidden objects below may now be shown.
  if (activeInHierarchy()) wakeDormantStarts();
}

// Hidden children are passed over with all below them. The caller makes sure this object itself is
// shown.
void GameObject::wakeDormantStarts() {
  if (startDormant_) queueStarts();
  for (auto* c : children_) {
    if (c->active_) c->wakeDormantStarts();
  }
}

// Tests all direct children before going deeper, so a direct child wins over a deeper namesake in
// an earlier branch. The object itself is not tested.
GameObject* GameObject::findChild(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
  }
  for (auto* c : children_) {
    if (auto* found = c->findChild(name)) return found;
  }
  return nullptr;
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::setAsLastSibling() {
  if (!parent_) return;
  // Taken out before it is added again, so the list holds it once.
  dropChild(parent_->children_, this);
  parent_->children_.push_back(this);
}

void GameObject::setAsFirstSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.insert(parent_->children_.begin(), this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

}  // namespace engine
