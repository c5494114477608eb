// A scene object: name, tag, active flag, transform, parent and children, and
// its components. Objects are owned by the World and referred to by id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

using ObjectId = std::uint64_t;
class World;

class GameObject {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId id() const { return id_; }
    World& world() const { return world_; }

    std::string name;
    std::string tag = "Untagged";
    /// Physics layer by number (collision filtering).
    int layer = 0;

    // --- activity ---
    bool activeSelf() const { return active_; }
    /// Active only when it and every parent are active.
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- transform: local values relative to the parent ---
    Vec3 localPosition;
    float localRotation = 0;  ///< z, degrees
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    /// World z rotation in degrees, in [0, 360).
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Affine localMatrix() const;
    Affine worldMatrix() const;

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Re-parents; keeps the world position when asked (rotation and scale stay local).
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    /// Child by name, or by a path "a/b/c" below this object.
    GameObject* findChild(const std::string& path) const;
    /// The path from the root, "Root/Child/Leaf".
    std::string path() const;

    // --- lifetime ---
    /// Survives scene loads (the background music, the advertising service).
    bool keepOnLoad = false;
    /// A template: never active itself, copied by SceneLoader::instantiate.
    bool isTemplate = false;
    bool pendingDestroy() const { return destroyed_; }
    /// Which scene load created the object (kept objects keep their number).
    int sceneGeneration = 0;

    // --- components ---
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    /// This object's and all descendants' components of type T, inactive ones included.
    template <class T>
    std::vector<T*> getInChildren() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* c);
    /// Attaches a component made elsewhere (behaviours made by class name).
    Component& adopt(std::unique_ptr<Component> c) {
        Component& ref = *c;
        attach(std::move(c));
        return ref;
    }

  private:
    friend class World;
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto* ch : children_)
            ch->collect(out);
    }
    void attach(std::unique_ptr<Component> c);
    void detachChild(GameObject* child);

    World& world_;
    ObjectId id_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// A weak handle: an id that resolves to the live object, or to nothing once it is gone.
class ObjRef {
  public:
    ObjRef() = default;
    ObjRef(const GameObject* o);  // NOLINT: references are made from objects freely
    ObjectId id() const { return id_; }
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return id_ == o.id_; }
    bool operator==(const GameObject* o) const { return get() == o; }

  private:
    ObjectId id_ = 0;
};

/// A weak handle to a component of type T on an object.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(const GameObject* o) : obj_(o) {}            // NOLINT
    Ref(T* c) : obj_(c ? &c->object() : nullptr) {}  // NOLINT
    T* get() const {
        GameObject* o = obj_.get();
        return o ? o->get<T>() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return obj_.get(); }
    ObjRef ref() const { return obj_; }

  private:
    ObjRef obj_;
};

/// Shows or hides the object behind a handle; nothing when it names none
/// (scenes show and hide authored objects that content may leave out).
inline void setShown(const ObjRef& obj, bool shown) {
    if (GameObject* o = obj.get())
        o->setActive(shown);
}
inline void setShown(const std::vector<ObjRef>& objs, bool shown) {
    for (const ObjRef& o : objs)
        setShown(o, shown);
}

}  // namespace engine
