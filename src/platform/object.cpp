/*
 * Derives world transforms by walking up the parent chain on each call, and pushes the active
 * state down the tree, where each object caches it. SetActive, insertChild and detachChild all go
 * through refreshHierarchy, which compares the cached state with the new one and passes a change
 * on to components and children. Death comes in two steps: markDestroyed switches a subtree off
 * and ends its handles, while the memory lasts until the owning pointer is dropped.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/creation_pool.h"
#include "platform/world.h"

namespace vantor {

void Transform::setLocalPosition(Vec3 p) {
    if (p == position_) return;
    position_ = p;
    owner_->world().emitWith("transform.position", *owner_, [&] { return fmt::vec3(p); });
}

void Transform::setLocalRotation(Quat q) {
    if (q == rotation_) return;
    rotation_ = q;
    owner_->world().emitWith("transform.rotation", *owner_, [&] {
        return fmt::number(q.x) + " " + fmt::number(q.y) + " " + fmt::number(q.z) + " " + fmt::number(q.w);
    });
}

void Transform::traceScale() {
    owner_->world().emitWith("transform.scale", *owner_, [&] { return fmt::vec3(scale_); });
}

Quat Transform::rotation() const {
    Object* p = owner_->parent();
    return p ? p->transform().rotation() * rotation_ : rotation_;
}

Vec3 Transform::lossyScale() const {
    Object* p = owner_->parent();
    return p ? mul(p->transform().lossyScale(), scale_) : scale_;
}

// Scale first, then rotation, then translation. With an unrotated parent at x = 10 with scale 2, a
// local x of 3 lies at 10 + 2 * 3 = 16.
Vec3 Transform::position() const {
    Object* p = owner_->parent();
    if (!p) return position_;
    const Transform& pt = p->transform();
    return pt.position() + rotate(pt.rotation(), mul(pt.lossyScale(), position_));
}

// Undoes the steps of position() in reverse order: for the same parent, a world x of 16 gives (16
// - 10) / 2 = 3. On an axis where the parent's scale is 0, divide() gives a local 0.
void Transform::setPosition(Vec3 world) {
    Object* p = owner_->parent();
    if (!p) return setLocalPosition(world);
    const Transform& pt = p->transform();
    setLocalPosition(divide(rotate(inverse(pt.rotation()), world - pt.position()), pt.lossyScale()));
}

// The parent's inverse goes on the left because rotation() puts the parent there, and quaternion
// products do not commute.
void Transform::setRotation(Quat world) {
    Object* p = owner_->parent();
    setLocalRotation(p ? inverse(p->transform().rotation()) * world : world);
}

namespace {
// Constant initialization has the pools ready before any dynamic initializer could create an
// object.
constinit CreationPool objects;
constinit CreationPool transforms;
}  // namespace

void* Transform::operator new(std::size_t bytes) { return transforms.allocate(bytes); }
void Transform::operator delete(void* block, std::size_t bytes) noexcept { transforms.release(block, bytes); }

void* Object::operator new(std::size_t bytes) { return objects.allocate(bytes); }
void Object::operator delete(void* block, std::size_t bytes) noexcept { objects.release(block, bytes); }

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() {
    // Children first, then components, so nothing outlives what it sits on.
    children_.clear();
    components_.clear();
}

void Object::refreshHierarchy() {
    bool now = active_ && !destroyed_ && (!parent_ || parent_->inHierarchy_);
    // Descendants depend on this object only through inHierarchy_, so when it stays the same
    // nothing below can change and the walk stops.
    if (now == inHierarchy_) return;
    setInHierarchy(now);
    for (auto& c : children_) c->refreshHierarchy();
}

void Object::setInHierarchy(bool now) {
    inHierarchy_ = now;
    for (auto& c : components_) c->setObjectActive(now);
}

void Object::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    // Read before the refresh overwrites the cache. Under an inactive parent both readings are
    // false, so the flag changes and is traced, but the world gets neither call.
    bool wasActive = activeInHierarchy();
    active_ = active;
    refreshHierarchy();
    world_.emitWith("object.active", *this, [&] { return fmt::boolean(active); });
    bool isActive = activeInHierarchy();
    if (!wasActive && isActive) world_.becameActive(*this);
    if (wasActive && !isActive) world_.becameInactive(*this);
}

Object& Object::addChild(std::string name) {
    auto child = std::make_unique<Object>(world_, std::move(name));
    Object& ref = *child;
    insertChild(std::move(child));
    return ref;
}

void Object::insertChild(std::unique_ptr<Object> child) {
    // The parent must be set before the refresh, which reads its state: a new object starts out
    // active in hierarchy and is switched off here if the parent is inactive.
    child->parent_ = this;
    child->refreshHierarchy();
    children_.push_back(std::move(child));
}

std::unique_ptr<Object> Object::detachChild(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    // Without a parent only the object's own flag counts, so one that was off just because of its
    // old parent comes back on.
    owned->parent_ = nullptr;
    owned->refreshHierarchy();
    return owned;
}

Object* Object::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void Object::attach(std::unique_ptr<Component> component) {
    // The transform and active state are set before componentAdded, so the world receives a
    // component that is already in place.
    component->transform_ = transform_.get();
    component->setObjectActive(inHierarchy_);
    Component& ref = *component;
    components_.push_back(std::move(component));
    world_.componentAdded(ref);
}

void Object::markDestroyed() {
    destroyed_ = true;
    // Called directly, not through refreshHierarchy, so components are told even if the object was
    // already inactive. The token goes afterwards, so handles to this object still resolve while
    // they are told.
    setInHierarchy(false);
    token_.reset();
    for (auto& c : children_) c->markDestroyed();
}

void Object::removeDeadComponents() {
    std::erase_if(components_, [](auto& c) { return c->destroyed(); });
}

}  // namespace vantor
