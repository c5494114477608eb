// Builds objects from scene entries in two steps: every object and component
// first, then every reference (behaviour fields, button targets, springs), so
// an entry may name an object written after it. Whatever throws, `rollback`
// takes away everything made. Format: docs/scene-format.md.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentReader.h"
#include "engine/content/Prefabs.h"

namespace engine {
class Engine;
class Button;
class SpringJoint2D;
}  // namespace engine

namespace engine::content {

class SceneBuilder {
  public:
    enum class Lookup {
        KeptObjects,  ///< a scene load: beyond the new objects, only kept ones count
        LiveWorld,    ///< a copy made at run time: the whole live world counts
    };
    SceneBuilder(Engine& engine, std::string file, Lookup lookup);

    /// One entry of "objects" (world) or "ui"; `place` is its field path in
    /// the parent for messages ("objects[2]").
    GameObject* buildRoot(const Json& entry, GameObject* parent, const std::string& place, bool ui);
    /// A live copy of a template from its stored entry. `authoredPath` is the
    /// template's path, which references inside it are written against.
    GameObject* buildCopy(std::shared_ptr<const Json> entry, GameObject* parent, bool ui,
                          const std::string& authoredPath);
    /// Binds every reference; call once every object exists.
    void bindAll();
    /// Destroys everything made (queued: nothing is freed during a pass).
    void rollback();

    const std::vector<GameObject*>& roots() const { return roots_; }

    /// Names and paths of the objects made so far (for "did you mean").
    std::vector<std::string> objectNames() const;
    /// Finds a referenced object as documented (template scope, new objects, then beyond).
    GameObject* resolve(const std::string& ref, GameObject* scope, const std::string& scopePath);

  private:
    struct Scope {
        GameObject* root = nullptr;  ///< the template (or copy) the object belongs to
        std::string path;            ///< the path its references are written against
    };
    struct PendingBehaviour {
        Behaviour* behaviour;
        const ClassInfo* info;
        const Json* fields;  ///< null when none
        std::string place;   ///< "behaviours[0]"
        Where where;
        Scope scope;
    };
    struct PendingButton {
        Button* button;
        const Json* onPress;
        Where where;
        Scope scope;
    };
    struct PendingSpring {
        SpringJoint2D* spring;
        const Json* connected;
        Where where;
        Scope scope;
    };
    struct Node {
        const std::shared_ptr<const Json>& owner;
        const Json& entry;
        GameObject* parent;
        bool ui;
        bool inTemplate;
        Scope scope;
        bool liveCopy;  ///< the root of a copy: its "template" flag is not for the copy
    };

    GameObject* build(const Node& node, const std::string& place);
    /// A built-in component: the entry keys it reads and its reader. A new
    /// component is one reader and one row in worldReaders or uiReaders.
    struct ComponentReader {
        std::vector<std::string> keys;  ///< the first one present calls the reader
        bool always;                    ///< read on every entry, keys given or not
        void (SceneBuilder::*read)(GameObject& o, const Section& s, const Scope& scope);
    };
    static const std::vector<ComponentReader>& worldReaders();
    static const std::vector<ComponentReader>& uiReaders();
    /// Every key an entry accepts: its own and its components'.
    static const std::vector<std::string>& entryKeys(bool ui);

    void readSprite(GameObject& o, const Section& s, const Scope& scope);
    void readCollider(GameObject& o, const Section& s, const Scope& scope);
    void readCollider3D(GameObject& o, const Section& s, const Scope& scope);
    void readAnimator(GameObject& o, const Section& s, const Scope& scope);
    void readParticles(GameObject& o, const Section& s, const Scope& scope);
    void readLine(GameObject& o, const Section& s, const Scope& scope);
    void readAudio(GameObject& o, const Section& s, const Scope& scope);
    void readRigidBody(GameObject& o, const Section& s, const Scope& scope);
    void readSpring(GameObject& o, const Section& s, const Scope& scope);
    void readMask(GameObject& o, const Section& s, const Scope& scope);
    void readLayout(GameObject& o, const Section& s, const Scope& scope);
    void readImage(GameObject& o, const Section& s, const Scope& scope);
    void readText(GameObject& o, const Section& s, const Scope& scope);
    void readButton(GameObject& o, const Section& s, const Scope& scope);
    void readBehaviours(GameObject& o, const Section& s, const Scope& scope);
    void bindBehaviour(const PendingBehaviour& p);
    void bindButton(const PendingButton& p);
    void bindSpring(const PendingSpring& p);

    Engine& engine_;
    std::string file_;
    Lookup lookup_;
    PrefabExpander prefabs_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> created_;  ///< scene order
    std::vector<PendingBehaviour> behaviours_;
    std::vector<PendingButton> buttons_;
    std::vector<PendingSpring> springs_;
    std::deque<std::shared_ptr<const Json>> documents_;  ///< expanded entries, kept while binding
};

}  // namespace engine::content
