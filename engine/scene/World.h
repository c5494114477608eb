// Owns every live scene object, in scene order, and resolves ids to objects.
// Destruction is queued and carried out between passes, so a pass visits only
// what existed when it began and never sees a half-destroyed object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running engine (one at a time).
    static World* current();

    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// Queues the object and its children for destruction at the next flush.
    void destroy(GameObject* obj);
    /// Carries out queued destructions. Returns true when anything went.
    bool flushDestroyed();
    /// Destroys every object that is not kept (a scene is being replaced). Immediate.
    void destroySceneObjects();
    /// Everything, kept objects too (engine shutdown).
    void clear();

    GameObject* find(ObjectId id) const;
    /// The first live object with that name in scene order (inactive ones included).
    GameObject* findByName(const std::string& name) const;
    GameObject* findByTag(const std::string& tag) const;
    /// "Root/Child" path, or a plain name anywhere.
    GameObject* findByPath(const std::string& path) const;

    /// Every live object in scene order (parents before their children).
    std::vector<GameObject*> objects() const;
    /// The same into a vector the caller keeps (drawing reuses one every frame).
    void objectsInto(std::vector<GameObject*>& out) const;
    /// Root objects in scene order.
    std::vector<GameObject*> roots() const;
    /// Calls fn for every live object in scene order.
    void forEach(const std::function<void(GameObject&)>& fn) const;

    /// Called when an object becomes active in the hierarchy (awakes new behaviours).
    std::function<void(GameObject&)> onActivated;
    /// Called just before an object is freed (physics bodies, audio channels).
    std::function<void(GameObject&)> onDestroying;

    int sceneGeneration = 0;

  private:
    friend class GameObject;
    void reorderForParent(GameObject* obj);
    void freeObject(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::unordered_map<ObjectId, GameObject*> byId_;
    std::vector<GameObject*> pending_;
    ObjectId nextId_ = 1;
};

}  // namespace engine
