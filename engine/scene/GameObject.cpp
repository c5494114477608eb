/*
 * Answers where a scene object stands in the world and whether it is active by walking the parent
 * chain on every call; nothing is cached, so a change to a parent shows at once in its
 * descendants. Setters convert world values back into the local ones that are stored. Parent and
 * child links are raw pointers kept in step by setParent, while components are owned by their
 * object. ObjRef holds an id and looks the object up in the current world on each use.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string n)
    : name(std::move(n)), world_(world), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_)
            return false;
    return true;
}

// Records the object's own flag, and calls the world's hook only when the object thereby becomes
// active in the hierarchy; under an inactive parent just the flag changes.
void GameObject::setActive(bool active) {
    if (active_ == active)
        return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (active && parentActive && world_.onActivated)
        world_.onActivated(*this);
}

Affine GameObject::localMatrix() const {
    return Affine::trs(localPosition.xy(), localRotation, {localScale.x, localScale.y});
}

Affine GameObject::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 GameObject::position() const {
    if (!parent_)
        return localPosition;
    // The parent's full matrix turns and scales x and y, while z is a plain sum. With an unturned
    // parent at (10, 0) and scale 2, local (3, 0) gives world (16, 0).
    const Vec2 p = parent_->worldMatrix().apply(localPosition.xy());
    return {p.x, p.y, parent_->position().z + localPosition.z};
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vec2 p = parent_->worldMatrix().inverse().apply(world.xy());
    localPosition = {p.x, p.y, world.z - parent_->position().z};
}

float GameObject::rotation() const {
    float r = localRotation;
    for (const GameObject* o = parent_; o; o = o->parent_)
        r += o->localRotation;
    return normalizeDegrees(r);
}

void GameObject::setRotation(float worldDegrees) {
    const float parentRot = parent_ ? parent_->rotation() : 0;
    // Stored without normalizing: world 10 under a parent at 350 stores -340, and rotation()
    // brings the sum back to 10.
    localRotation = worldDegrees - parentRot;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->localScale.x;
        s.y *= o->localScale.y;
        s.z *= o->localScale.z;
    }
    return s;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this)
        return;
    // Read before the links change, since setPosition below converts it through the new parent.
    const Vec3 worldPos = position();
    if (parent_)
        parent_->detachChild(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    if (keepWorldPosition)
        setPosition(worldPos);
    world_.reorderForParent(this);
}

void GameObject::detachChild(GameObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

GameObject* GameObject::findChild(const std::string& path) const {
    const auto slash = path.find('/');
    // Without a slash, substr takes the whole path, so the head is the final name.
    const std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->destroyed_ || c->name != head)
            continue;
        if (slash == std::string::npos)
            return c;
        // A sibling may share this name, so a miss below this child moves on to the next one.
        if (auto* found = c->findChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
}

void GameObject::removeComponent(Component* c) {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [c](auto& p) { return p.get() == c; }),
                      components_.end());
}

ObjRef::ObjRef(const GameObject* o) : id_(o ? o->id() : 0) {}

GameObject* ObjRef::get() const {
    // Id 0 stands for no object; a handle made from null holds it.
    if (id_ == 0)
        return nullptr;
    World* w = World::current();
    if (!w)
        return nullptr;
    GameObject* o = w->find(id_);
    // An object marked for destruction counts as gone even while the world can still find it.
    return (o && !o->pendingDestroy()) ? o : nullptr;
}

}  // namespace engine
