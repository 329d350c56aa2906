#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/trace.h"

namespace vantor {

class Component;
class World;
class Object;

using ObjectRef = Handle<Object>;

// Local position, rotation and scale of an object, with world values through the parent chain.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Transforms lie together in the order their objects are made, apart from the objects
    // (see CreationPool), so a tick that sets a scale reads 48 dense bytes, not an object's line.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    Vec3 localPosition() const { return position_; }
    Quat localRotation() const { return rotation_; }
    Vec3 localScale() const { return scale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    // Inline, since components set their scale every frame: a scale that did not change costs a
    // compare, one that did a store, and its trace line is made only when a trace is written.
    void setLocalScale(Vec3 s) {
        if (scaleIs(s)) return;
        scale_ = s;
        if (g_worldsTracing) [[unlikely]]
            traceScale();
    }

    Vec3 position() const;   // world
    Quat rotation() const;   // world
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    Object& object() const { return *owner_; }

    // Silent setters for loading, animation and other changes that are not traced.
    void loadLocal(Vec3 p, Quat q, Vec3 s) { position_ = p, rotation_ = q, scale_ = s; }

private:
    // As `s == scale_`, with the scale read in one 16-byte load that takes the rotation's first
    // float along (the reason the rotation follows the scale) and leaves its lane out.
    bool scaleIs(Vec3 s) const {
        static_assert(offsetof(Transform, rotation_) == offsetof(Transform, scale_) + sizeof(Vec3));
        return equalXYZ(s, reinterpret_cast<const std::byte*>(this) + offsetof(Transform, scale_));
    }
    [[gnu::cold]] void traceScale();
    Object* owner_;  // never null: a pointer keeps the layout standard, for offsetof
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    Quat rotation_{};
};

// Scene object: a name, an active flag, ordered children, a transform, an optional UI rectangle
// and components. Objects are owned by their parent (or the world, for roots).
class Object {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects lie together in the order they are made (see CreationPool).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    ObjectRef handle() { return ObjectRef(this, token_); }
    bool destroyed() const { return destroyed_; }

    bool activeSelf() const { return active_; }
    // Cached: kept up to date whenever an active flag or the parent chain changes.
    bool activeInHierarchy() const { return inHierarchy_; }
    void SetActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object& addChild(std::string name);
    Object* findChild(const std::string& name) const;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    const std::optional<Rect>& rect() const { return rect_; }
    void setRect(std::optional<Rect> r) { rect_ = r; }
    // Which of its parent's edges the rectangle follows when the parent grows (see Anchor).
    const Anchor& anchor() const { return anchor_; }
    void setAnchor(const Anchor& a) { anchor_ = a; }
    // Whether what lies in the rectangle is drawn smaller when its anchors make the rectangle
    // smaller than written (see placementOf).
    bool shrinksToFit() const { return shrinkToFit_; }
    void setShrinkToFit(bool on) { shrinkToFit_ = on; }

    // Path from the scene root, names joined by '/'.
    std::string path() const;

    template <class C, class... Args>
    C& addComponent(Args&&... args) {
        auto owned = std::make_unique<C>(std::forward<Args>(args)...);
        C& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    void attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class C>
    C* getComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<C*>(c.get())) return p;
        return nullptr;
    }

    // Components of a type on this object and below; inactive objects only when asked.
    template <class C>
    void collect(std::vector<C*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<C*>(c.get())) out.push_back(p);
        for (auto& child : children_) child->collect(out, includeInactive);
    }

    // Engine internals.
    void setParentInternal(Object* parent) { parent_ = parent; }
    std::unique_ptr<Object> detachChild(Object& child);
    void insertChild(std::unique_ptr<Object> child);
    void markDestroyed();
    void setActiveSilently(bool active) {
        active_ = active;
        refreshHierarchy();
    }
    void removeDeadComponents();
    void refreshHierarchy();

private:
    void setInHierarchy(bool now);
    // What a tick touches most (the flags, the parent) comes first, in the object's first
    // cache line; the transform has memory of its own, which components reach directly.
    const std::unique_ptr<Transform> transform_ = std::make_unique<Transform>(*this);
    bool active_ = true;
    bool inHierarchy_ = true;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::optional<Rect> rect_;
    Anchor anchor_;
    bool shrinkToFit_ = false;
    LifeToken token_;
};

}  // namespace vantor
