/*
 * Turns a parsed scene document into live objects through SceneBuilder, and separately puts the
 * document's camera and physics settings on the engine. build reads both settings only to check
 * them and drops the results, so applyCamera and applyPhysics read the document again. Failure
 * leaves by two routes: build rolls back and throws ContentError, while instantiate and buildUi
 * roll back, log and return null. Those two also awake what they made, once every reference is
 * bound.
 */
#include "engine/content/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/TemplateSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Assets.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

const std::vector<std::string> kSceneKeys = {"name", "camera", "physics", "objects", "ui"};
const std::vector<std::string> kPhysicsKeys = {"gravity", "ignoreLayers"};

/// What a scene asks of the physics world.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    std::vector<std::pair<int, int>> ignoredPairs;  ///< layers that pass through each other
};

/// The physics settings a scene asks for; throws on bad values.
PhysicsSettings readPhysics(const content::Section& scene) {
    PhysicsSettings p;
    if (!scene.has("physics"))
        return p;
    const content::Section s = scene.section("physics", kPhysicsKeys);
    // The struct's own value is the fallback, so a "physics" section holding only "ignoreLayers"
    // keeps gravity at (0, -9.81).
    p.gravity = s.vec2("gravity", p.gravity);
    if (!s.has("ignoreLayers"))
        return p;
    const Json& pairs = s.at("ignoreLayers");
    if (!pairs.is_array())
        s.fail("ignoreLayers", "expected a list of layer pairs, e.g. [[0, 8]]");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Json& pair = pairs[i];
        const std::string at = "ignoreLayers[" + std::to_string(i) + "]";
        // Types are tested before get<int>, which would raise the JSON library's own error on a
        // string, without the place in the list. A float is refused even when whole: [0, 8.0]
        // fails, [0, 8] passes.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() ||
            !pair[1].is_number_integer())
            s.fail(at, "expected two layer numbers, e.g. [0, 8]");
        const int a = pair[0].get<int>(), b = pair[1].get<int>();
        if (a < 0 || a > 31 || b < 0 || b > 31)
            s.fail(at, "physics layers are 0 to 31");
        // Pairs are kept as written: a repeated pair or one naming the same layer twice, such as
        // [3, 3], is accepted.
        p.ignoredPairs.push_back({a, b});
    }
    return p;
}
const std::vector<std::string> kCameraKeys = {"halfHeight", "background", "aspect", "position"};

/// The camera a scene asks for (defaults where it says nothing); throws on bad values.
Camera readCamera(const content::Section& scene) {
    Camera c;
    if (!scene.has("camera"))
        return c;
    const content::Section s = scene.section("camera", kCameraKeys);
    c.halfHeight = s.number("halfHeight", c.halfHeight);
    if (c.halfHeight <= 0)
        s.fail("halfHeight", "must be above 0");
    c.aspect = s.number("aspect", c.aspect);
    if (c.aspect <= 0)
        s.fail("aspect", "must be above 0");
    c.background = s.color("background", c.background);
    c.position = s.vec2("position", c.position);
    return c;
}

const Json& list(const content::Section& scene, const std::string& key) {
    // Static because the function returns a reference, which must outlive the call. A missing key
    // thus reads as an empty list and the caller's loop runs zero times.
    static const Json empty = Json::array();
    if (!scene.has(key))
        return empty;
    if (!scene.at(key).is_array())
        scene.fail(key, "expected a list of objects");
    return scene.at(key);
}

}  // namespace

std::vector<GameObject*> SceneLoader::build(Engine& engine, const nlohmann::json& doc,
                                            const std::string& file) {
    const content::Section scene(doc, content::Where{file, ""}, "", kSceneKeys);
    if (!scene.has("name"))
        scene.fail("name", "missing: every scene has a name");
    // The value is dropped; the call is there to reject a name that is not a string.
    scene.string("name", "");
    // Both settings are checked before the builder exists, so a bad value throws with no objects
    // to roll back.
    readCamera(scene);
    readPhysics(scene);

    content::SceneBuilder builder(engine, file, content::SceneBuilder::Lookup::KeptObjects);
    try {
        const Json& objects = list(scene, "objects");
        for (std::size_t i = 0; i < objects.size(); ++i)
            builder.buildRoot(objects[i], nullptr, "objects[" + std::to_string(i) + "]", false);
        const Json& ui = list(scene, "ui");
        for (std::size_t i = 0; i < ui.size(); ++i)
            builder.buildRoot(ui[i], nullptr, "ui[" + std::to_string(i) + "]", true);
        // Binding waits for both lists, so an entry in "objects" can refer to one in "ui" and the
        // other way round.
        builder.bindAll();
    } catch (const ContentError&) {
        // Passed on unchanged, since a ContentError already names its file.
        builder.rollback();
        throw;
    } catch (const std::exception& e) {
        // Other exceptions, such as a JSON type error, are rewrapped with the file name, so
        // callers have one error type to handle.
        builder.rollback();
        throw ContentError(file + ": " + e.what());
    }
    return builder.roots();
}

Camera SceneLoader::cameraOf(const nlohmann::json& doc) {
    // build checked the settings; a scene without any gets the defaults.
    try {
        // One bad value discards the whole section: with halfHeight 4 and aspect -1 the reader
        // throws, and the caller gets the default half height too.
        return readCamera(content::Section(doc, content::Where{"", ""}, "", kSceneKeys));
    } catch (const ContentError& e) {
        log::error(std::string("camera settings ignored: ") + e.what());
    }
    return Camera{};
}

void SceneLoader::applyCamera(Engine& engine, const nlohmann::json& doc) {
    const Camera wanted = cameraOf(doc);
    Camera& c = engine.camera();
    // Copied field by field, so anything else the engine's camera holds is left alone.
    c.halfHeight = wanted.halfHeight;
    c.aspect = wanted.aspect;
    c.background = wanted.background;
    c.position = wanted.position;
}

void SceneLoader::applyPhysics(Engine& engine, const nlohmann::json& doc) {
    // build checked the settings; a scene without any gets the defaults.
    PhysicsSettings wanted;
    try {
        // The assignment happens only if reading succeeds; after a throw, wanted still holds the
        // defaults and these are applied below.
        wanted = readPhysics(content::Section(doc, content::Where{"", ""}, "", kSceneKeys));
    } catch (const ContentError& e) {
        log::error(std::string("physics settings ignored: ") + e.what());
    }
    Physics& p = engine.physics();
    p.gravity = wanted.gravity;
    // Must come before the loop: it clears pairs left by the previous scene, and run afterwards it
    // would undo the new ones. If the last scene ignored [0, 8] and this one asks for [1, 2], only
    // 1 and 2 end up ignoring each other.
    p.collideAllLayers();
    for (const auto& [a, b] : wanted.ignoredPairs)
        p.ignoreLayerCollision(a, b);
}

GameObject* SceneLoader::instantiate(Engine& engine, const GameObject& templ, GameObject* parent) {
    const auto* source = templ.get<TemplateSource>();
    if (!source || !source->entry) {
        log::error("cannot copy '" + templ.path() + "': it is not a template from content");
        return nullptr;
    }
    // Uses the file the template was written in, so messages about the copy point at its source.
    content::SceneBuilder builder(engine, source->file, content::SceneBuilder::Lookup::LiveWorld);
    GameObject* copy = nullptr;
    try {
        copy = builder.buildCopy(source->entry, parent, source->ui, templ.path());
        builder.bindAll();
    } catch (const std::exception& e) {
        builder.rollback();
        log::error("cannot copy '" + templ.path() + "': " + e.what());
        return nullptr;
    }
    // A copy that is inactive, by itself or through its parent, is returned without being awakened
    // here.
    if (copy->activeInHierarchy())
        engine.awakeTree(*copy);
    return copy;
}

GameObject* SceneLoader::buildUi(Engine& engine, const std::string& file) {
    const auto text = engine.assets().readFile(file);
    if (!text) {
        log::error("cannot build the UI of '" + file + "': no such content file");
        return nullptr;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into a log line and null.
    const Json entry = Json::parse(*text, nullptr, false);
    if (entry.is_discarded() || !entry.is_object()) {
        log::error("cannot build the UI of '" + file + "': not a JSON object");
        return nullptr;
    }
    content::SceneBuilder builder(engine, file, content::SceneBuilder::Lookup::LiveWorld);
    GameObject* root = nullptr;
    try {
        // The place is empty because the entry is the whole file, not an element of a list.
        root = builder.buildRoot(entry, nullptr, "", true);
        builder.bindAll();
    } catch (const std::exception& e) {
        builder.rollback();
        log::error("cannot build the UI of '" + file + "': " + e.what());
        return nullptr;
    }
    if (root->activeInHierarchy())
        engine.awakeTree(*root);
    return root;
}

}  // namespace engine
