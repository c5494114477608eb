/*
 * Keeps scene objects in a vector of owning pointers whose order is the scene order, with an id
 * map of raw pointers beside it. Creation appends to both. Destruction takes two stages: an object
 * is first marked and queued together with its children, and the flush later runs the callback,
 * unlinks it and releases its memory. Between the two stages the name, tag and listing calls skip
 * marked objects, while the lookup by id still returns them. Raw pointers handed out here stay
 * valid until the flush that frees their object.
 */
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World::World() {
    // The world built last becomes the current one.
    gCurrent = this;
}

World::~World() {
    // Runs while the maps and callbacks are still intact and current() may still return this
    // world, so onDestroying handlers can use both.
    clear();
    // A newer world may have taken the slot already; its pointer must survive the end of this one.
    if (gCurrent == this)
        gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}

GameObject& World::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, nextId_++, std::move(name));
    GameObject* raw = obj.get();
    raw->sceneGeneration = sceneGeneration;
    objects_.push_back(std::move(obj));
    byId_[raw->id()] = raw;
    // Parenting comes last, when the object can already be found in objects_ and byId_.
    if (parent)
        raw->setParent(parent, false);
    return *raw;
}

void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_)
        return;
    // Marked before the recursion, so a repeated call returns early and an object enters pending_
    // once. A root with children A and B, where A has child A1, is queued as root, A, A1, B.
    obj->destroyed_ = true;
    pending_.push_back(obj);
    for (auto* c : obj->children_)
        destroy(c);
}

void World::freeObject(GameObject* obj) {
    if (onDestroying)
        onDestroying(*obj);
    // A parent that is itself doomed keeps its child list untouched, since it is about to be freed
    // as well; a surviving parent must drop the pointer or it would dangle.
    if (obj->parent_ && !obj->parent_->destroyed_)
        obj->parent_->detachChild(obj);
    byId_.erase(obj->id());
}

bool World::flushDestroyed() {
    if (pending_.empty())
        return false;
    auto doomed = std::move(pending_);
    pending_.clear();
    // Callbacks and unlinking run for the whole batch before any memory is released, so a handler
    // can still look at other objects in the batch.
    for (auto* o : doomed)
        freeObject(o);
    // Components are freed before their objects, so a component destructor may
    // still look at its own object; objects go last.
    std::vector<std::unique_ptr<GameObject>> freed;
    // The stable partition keeps the survivors in scene order and gathers the marked objects at
    // the tail.
    auto it = std::stable_partition(objects_.begin(), objects_.end(),
                                    [](auto& o) { return !o->destroyed_; });
    std::move(it, objects_.end(), std::back_inserter(freed));
    objects_.erase(it, objects_.end());
    for (auto& o : freed)
        o->components_.clear();
    return true;
}

// The keep flag counts on roots alone: a flagged child goes with its unflagged root, and an
// unflagged child stays with its flagged one. Calling destroy inside the loop marks and queues
// without changing objects_, so the iteration holds.
void World::destroySceneObjects() {
    for (auto& o : objects_)
        if (!o->parent_ && !o->keepOnLoad)
            destroy(o.get());
    flushDestroyed();
}

void World::clear() {
    for (auto& o : objects_)
        if (!o->parent_)
            destroy(o.get());
    flushDestroyed();
}

GameObject* World::find(ObjectId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

GameObject* World::findByName(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->isTemplate && o->name == name)
            return o.get();
    return nullptr;
}

GameObject* World::findByTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->isTemplate && o->tag == tag)
            return o.get();
    return nullptr;
}

// For "UI/Panel/Title" each live root named "UI" is asked for "Panel/Title" until one has it, so
// several roots may share a name.
GameObject* World::findByPath(const std::string& path) const {
    const auto slash = path.find('/');
    if (slash == std::string::npos)
        return findByName(path);
    const std::string head = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->parent_ || o->name != head)
            continue;
        if (auto* found = o->findChild(path.substr(slash + 1)))
            return found;
    }
    return findByName(path);  // names may contain slashes
}

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    objectsInto(out);
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_)
            out.push_back(o.get());
    return out;
}

void World::objectsInto(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (!o->destroyed_)
            out.push_back(o.get());
}

// Walks a snapshot, so fn may create or destroy objects: new ones are not visited, and ones
// destroyed on the way still are. fn must not flush, as that would free objects the snapshot still
// points to.
void World::forEach(const std::function<void(GameObject&)>& fn) const {
    for (auto* o : objects())
        fn(*o);
}

void World::reorderForParent(GameObject* obj) {
    // Keep scene order "parents before children": an object re-parented under a
    // later object moves behind it.
    if (!obj->parent_)
        return;
    auto find = [&](GameObject* p) {
        return std::find_if(objects_.begin(), objects_.end(),
                            [p](auto& u) { return u.get() == p; });
    };
    auto self = find(obj);
    auto par = find(obj->parent_);
    // Already behind its parent, so the order holds and nothing moves.
    if (self == objects_.end() || par == objects_.end() || self > par)
        return;
    // Move obj and its subtree after the parent.
    std::vector<GameObject*> subtree;
    std::function<void(GameObject*)> gather = [&](GameObject* g) {
        subtree.push_back(g);
        for (auto* c : g->children_)
            gather(c);
    };
    // Depth first, so within the moved block parents stay before their children. With A, A1, B in
    // the list and A now under B, the block is A, A1 and the result is B, A, A1.
    gather(obj);
    std::vector<std::unique_ptr<GameObject>> moved;
    for (auto* g : subtree) {
        // Searched anew for each object, because every erase shifts the positions behind it.
        auto it = find(g);
        moved.push_back(std::move(*it));
        objects_.erase(it);
    }
    // The erasures invalidated par, so the parent is looked up again. The block lands directly
    // behind it.
    auto at = find(obj->parent_);
    objects_.insert(at + 1, std::make_move_iterator(moved.begin()),
                    std::make_move_iterator(moved.end()));
}

}  // namespace engine
