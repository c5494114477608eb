/*
 * Indexes scene files by the name written in them and swaps the running scene for another. A
 * request leaves a name in pending_; completePending takes it and loadNow builds the new objects
 * beside the old, which are destroyed once the build has succeeded. The pictures and sounds a
 * scene names are cached in contents_, which both preparation and release read. Release depends on
 * active_, preparedScenes_ and contents_ being up to date, so loadNow sets those first.
 */
#include "engine/scene/SceneManager.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/ScenePictures.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

/// Reads a scene file only as far as its top-level "name", so indexing the
/// scenes does not build every document (each is parsed in full when loaded).
class SceneNameReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::optional<std::string> name;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    // Accepts a string just inside the top-level object and directly after its "name" key.
    // Returning false from any of these callbacks stops the parser.
    bool string(string_t& value) override {
        if (depth_ == 1 && nameNext_) {
            name = value;
            return false;  // found: the rest of the file is not needed
        }
        return scalar();
    }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        // Depth keeps nested names out: in {"objects":[{"name":"a"}],"name":"Menu"} the first
        // "name" comes at depth 3 and is passed over, the second at depth 1 and yields Menu.
        nameNext_ = depth_ == 1 && k == "name";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool scalar() {
        // A document that is not an object, or a "name" that is not text.
        return depth_ > 0 && !(depth_ == 1 && nameNext_);
    }
    // Refuses a document whose outermost value is an array, and a top-level "name" holding an
    // object or array.
    bool open(bool object) {
        if (depth_ == 0 && !object)
            return false;
        if (depth_ == 1 && nameNext_)
            return false;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return depth_ > 0;  // the document's object closed without a name
    }

    int depth_ = 0;
    bool nameNext_ = false;
};

// The result of sax_parse is ignored because stopping early at the name also counts as failure.
// Text after the name goes unchecked here; document() reports it if it is not valid JSON.
std::optional<std::string> sceneName(const std::string& text) {
    SceneNameReader reader;
    nlohmann::json::sax_parse(text, &reader);
    return reader.name;
}

}  // namespace

void SceneCatalog::scan(Assets& assets, const std::string& folder) {
    const fs::path root = fs::path(assets.root()) / folder;
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return;
    // The error_code forms end the walk on a failure to open or advance instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        // Kept relative to the assets root, with forward slashes, as that is the form readFile is
        // given here and again in document().
        const std::string rel = fs::relative(it->path(), assets.root()).generic_string();
        auto text = assets.readFile(rel);
        if (!text)
            continue;
        auto name = sceneName(*text);
        if (!name) {
            log::error(rel + ": not a scene file (no \"name\")");
            continue;
        }
        // A name already in the catalog is replaced by the file found later.
        scenes_[*name] = {rel, std::nullopt};
    }
}

void SceneCatalog::add(const std::string& name, nlohmann::json doc, std::string file) {
    scenes_[name] = {std::move(file), std::move(doc)};
}

// Returns a copy of an in-memory scene; a scene with a file is read and parsed again on each call.
// The error pointer may be null, as prepareScene passes it.
std::optional<nlohmann::json> SceneCatalog::document(const std::string& name, Assets& assets,
                                                     std::string* error) const {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        if (error)
            *error = "no scene named '" + name + "'";
        return std::nullopt;
    }
    if (it->second.doc)
        return it->second.doc;
    auto text = assets.readFile(it->second.file);
    if (!text) {
        if (error)
            *error = it->second.file + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, bad input comes back as a discarded value, tested next.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        if (error)
            *error = it->second.file + ": not valid JSON";
        return std::nullopt;
    }
    return doc;
}

std::string SceneCatalog::fileOf(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? std::string() : it->second.file;
}

std::vector<std::string> SceneCatalog::names() const {
    std::vector<std::string> out;
    for (auto& [n, e] : scenes_)
        out.push_back(n);
    return out;
}

bool SceneManager::loadScene(const std::string& name) {
    if (!catalog_.has(name)) {
        log::error("cannot load scene '" + name + "': no scene by that name");
        return false;
    }
    // A second request before the frame boundary replaces the first, so the last one wins.
    pending_ = name;
    return true;
}

void SceneManager::completePending(Engine& engine) {
    if (!pending_)
        return;
    const std::string name = *pending_;
    // Cleared before loading, so a request made during the load stays pending for the next call
    // instead of being wiped.
    pending_.reset();
    std::string error;
    if (!loadNow(engine, name, &error))
        log::error("cannot load scene '" + name + "': " + error);
}

bool SceneManager::loadNow(Engine& engine, const std::string& name, std::string* error) {
    auto doc = catalog_.document(name, engine.assets(), error);
    if (!doc)
        return false;
    World& world = engine.world();
    const int previousGeneration = world.sceneGeneration;
    // Raised before the build so that new objects can be told from old ones. Going from 4 to 5,
    // the sweep below destroys roots whose number is not 5 unless keepOnLoad is set; a refused
    // build puts 4 back.
    world.sceneGeneration = previousGeneration + 1;
    std::vector<GameObject*> roots;
    try {
        roots = SceneLoader::build(engine, *doc, catalog_.fileOf(name));
    } catch (const ContentError& e) {
        world.sceneGeneration = previousGeneration;
        if (error)
            *error = e.what();
        return false;
    }
    // The new scene is complete: the old one goes, kept objects stay.
    const int fresh = world.sceneGeneration;
    for (GameObject* o : world.roots())
        if (!o->keepOnLoad && o->sceneGeneration != fresh)
            world.destroy(o);
    // Done before the pictures are released, because that step keeps whatever the world's objects
    // show.
    world.flushDestroyed();
    engine.onSceneReplaced();
    SceneLoader::applyCamera(engine, *doc);
    SceneLoader::applyPhysics(engine, *doc);
    active_ = name;
    // Now covered by active_; left in the set, its pictures and sounds would still be held after
    // the game moved on to another scene.
    preparedScenes_.erase(active_);
    // Called for its side effect: the release steps look the active scene up in contents_ and
    // would find an empty list without this entry.
    contentOf(engine, name, *doc);
    releaseUnusedPictures(engine);
    releaseUnusedSounds(engine);
    ++loads_;
    // Awake comes last, when the old scene is gone and camera and physics are set. One root's
    // awake may destroy another, hence the check.
    for (GameObject* r : roots)
        if (!r->pendingDestroy())
            engine.awakeTree(*r);
    return true;
}

// Cached by name, so `doc` matters on the first call alone. The reference stays valid as other
// scenes are added, since map insertion moves no entries.
const SceneContent& SceneManager::contentOf(Engine& engine, const std::string& name,
                                            const nlohmann::json& doc) {
    auto it = contents_.find(name);
    if (it == contents_.end())
        it = contents_.emplace(name, sceneContent(doc, engine.assets())).first;
    return it->second;
}

void SceneManager::prepareScene(Engine& engine, const std::string& name) {
    auto doc = catalog_.document(name, engine.assets(), nullptr);
    if (!doc)
        return;
    // Marks the scene so that a load of some other scene does not release what is queued here; the
    // mark lasts until this scene itself is loaded.
    preparedScenes_.insert(name);
    // Decoded at the size that scene's camera will show them, which may not
    // be the one showing now (the mini game's wide view has fewer pixels a unit).
    Camera camera = engine.camera();
    const Camera wanted = SceneLoader::cameraOf(*doc);
    camera.halfHeight = wanted.halfHeight;
    camera.aspect = wanted.aspect;
    const float pixelsPerUnit = engine.renderer().pixelsPerUnit(camera);
    const SceneContent& content = contentOf(engine, name, *doc);
    for (const std::string& picture : content.pictures)
        engine.assets().prepare(picture, pixelsPerUnit);
    for (const std::string& clip : content.clips)
        engine.assets().prepareClip(clip);
}

void SceneManager::prepareActivePictures(Engine& engine) {
    // Before the first load there is no entry for the active name, and nothing is queued.
    if (auto it = contents_.find(active_); it != contents_.end())
        for (const std::string& picture : it->second.pictures)
            engine.assets().prepare(picture);
}

// `kind` is a pointer to member choosing the pictures or the clips. The active scene's set is
// copied, so merging the prepared scenes' names leaves the cache unchanged.
std::set<std::string> SceneManager::namedByActiveAndPrepared(
    std::set<std::string> SceneContent::*kind) {
    std::set<std::string> named = contents_[active_].*kind;
    for (const std::string& scene : preparedScenes_)
        if (auto it = contents_.find(scene); it != contents_.end())
            named.insert((it->second.*kind).begin(), (it->second.*kind).end());
    return named;
}

void SceneManager::releaseUnusedPictures(Engine& engine) {
    // Kept: the active scene's, those of a scene prepared to come next, and
    // whatever a live object shows now (kept objects).
    std::set<std::string> keep = namedByActiveAndPrepared(&SceneContent::pictures);
    for (GameObject* o : engine.world().objects()) {
        if (auto* r = o->get<SpriteRenderer>(); r && r->sprite)
            keep.insert(r->sprite->name);
        if (auto* image = o->get<Image>(); image && image->sprite)
            keep.insert(image->sprite->name);
    }
    engine.assets().releasePicturesExcept(keep);
}

void SceneManager::releaseUnusedSounds(Engine& engine) {
    // Unlike pictures, a kept object's clips are not kept: one it plays
    // outside its scene's list is decoded again as it plays.
    engine.assets().releaseSoundsExcept(namedByActiveAndPrepared(&SceneContent::clips));
}

}  // namespace engine
