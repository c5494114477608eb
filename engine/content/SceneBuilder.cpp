/*
 * Builds game objects from content JSON in two passes. The first, entered through buildRoot or
 * buildCopy, creates an object, runs the component readers on its entry and recurses into its
 * children; whatever may refer to another object by name is queued. The second, bindAll, resolves
 * those names and must wait until everything they may refer to is built. The queues hold pointers
 * into the JSON, which documents_ keeps alive. If loading fails, rollback destroys the roots
 * recorded so far.
 */
#include "engine/content/SceneBuilder.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetLookup.h"
#include "engine/content/PlayOnStart.h"
#include "engine/content/TemplateSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::content {
namespace {

/// Keys of every entry, world object or UI element; the components add theirs.
const std::vector<std::string> kEntryKeys = {"name", "tag",      "active",     "rotation", "scale",
                                             "keep", "template", "behaviours", "children"};
// UI elements accept "position" too, but through the keys of readLayout, which reads two numbers
// instead of three.
const std::vector<std::string> kWorldKeys = {"physicsLayer", "position"};

/// The entry's name, checked, before anything else about it is read.
std::string entryName(const Json& entry, const Where& parent, const std::string& place) {
    // These messages use the place in the parent, such as "children[2]", because the object has no
    // usable name yet. A slash is refused since resolve takes it as the separator of a path.
    if (!entry.is_object())
        parent.fail(place, "expected an object {\"name\": ...}");
    if (!entry.contains("name"))
        parent.fail(place + ".name", "missing: every object needs a name");
    const std::string name = readString(entry.at("name"), parent, place + ".name");
    if (name.empty() || name.find('/') != std::string::npos)
        parent.fail(place + ".name", "'" + name + "' cannot name an object (empty, or has '/')");
    return name;
}

Vec3 readScale(const Section& s) {
    if (!s.has("scale"))
        return {1, 1, 1};
    const Json& j = s.at("scale");
    // A single number scales x and y and leaves z alone: 2 gives {2, 2, 1}.
    if (j.is_number()) {
        const float k = j.get<float>();
        return {k, k, 1};
    }
    return readVec3(j, s.where(), "scale", 1);
}

// The order is tied to the points table in readAnchor; a name added or moved here needs the same
// change there.
const std::vector<std::string>& anchorNames() {
    static const std::vector<std::string> names = {"center",    "top",         "bottom",
                                                   "left",      "right",       "top-left",
                                                   "top-right", "bottom-left", "bottom-right"};
    return names;
}

Vec2 readAnchor(const Section& s) {
    if (!s.has("anchor"))
        return {0.5f, 0.5f};
    const Json& j = s.at("anchor");
    if (j.is_array())
        return readVec2(j, s.where(), "anchor");
    // The index of the name picks the point: "top-left" is number 5 and gives {0, 1}, so y counts
    // upwards from the bottom edge.
    static const Vec2 points[] = {{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f},
                                  {0, 1},       {1, 1},    {0, 0},    {1, 0}};
    return points[readChoice(j, anchorNames(), s.where(), "anchor")];
}

/// "[2]: no object named 'x'" from a list field reads better as "hats[2]: no object ...".
void splitIndex(std::string& field, std::string& what) {
    // With field "hats" and text "[2]: no object", close is 2, the field becomes "hats[2]" and the
    // text "no object". The loop repeats for nested lists, so "[1]: [0]: ..." adds "[1][0]". Text
    // without a closing "]: " is left as it stands.
    while (what.size() > 1 && what[0] == '[') {
        const auto close = what.find("]: ");
        if (close == std::string::npos)
            return;
        field += what.substr(0, close + 1);
        what = what.substr(close + 3);
    }
}

/// Resolves names for one binding and remembers the last name it could not
/// find, so the message can suggest the nearest.
class BindingResolver : public ContentResolver {
  public:
    BindingResolver(SceneBuilder& builder, Assets& assets, GameObject* scope, std::string scopePath)
        : builder_(builder), assets_(assets), scope_(scope), scopePath_(std::move(scopePath)) {}

    // A miss is recorded and null returned, which leaves it to the caller to word the error and
    // add the suggestion.
    GameObject* object(const std::string& ref) override {
        GameObject* o = builder_.resolve(ref, scope_, scopePath_);
        if (!o)
            miss(nullptr, ref);
        return o;
    }
    const Sprite* sprite(const std::string& name) override {
        // Two things can go wrong, no such asset or a null result for one that exists, and both
        // end as the same miss.
        if (assetExists(assets_, kSprites, name))
            if (const Sprite* s = assets_.sprite(name))
                return s;
        miss(&kSprites, name);
        return nullptr;
    }
    const AudioClip* clip(const std::string& name) override {
        if (assetExists(assets_, kClips, name))
            if (const AudioClip* c = assets_.clip(name))
                return c;
        miss(&kClips, name);
        return nullptr;
    }
    /// " (did you mean ...)" for the last missing object, sprite or clip.
    std::string suggestion() const {
        // Stays empty when nothing was missed, for example when a value merely had the wrong type.
        if (missObject_)
            return didYouMean(missName_, builder_.objectNames());
        if (missAsset_)
            return assetSuggestion(assets_, *missAsset_, missName_);
        return "";
    }

  private:
    /// `asset` is the kind of the missing asset; null for a missing object.
    void miss(const AssetKind* asset, const std::string& name) {
        // Both marks are set on each miss, so an asset miss clears an earlier object miss and the
        // suggestion draws on the right list of names.
        missAsset_ = asset;
        missObject_ = !asset;
        missName_ = name;
    }
    SceneBuilder& builder_;
    Assets& assets_;
    GameObject* scope_;
    std::string scopePath_;
    const AssetKind* missAsset_ = nullptr;
    bool missObject_ = false;
    std::string missName_;
};

/// A sprite drawn in part: "fill" (0..1) and the edge it keeps, "fillFrom".
void readSpriteFill(SpriteRenderer& r, const Section& sec) {
    // Left out, the fill is 1 and the whole sprite is drawn; both 0 and 1 are accepted.
    const float fill = sec.number("fill", 1);
    if (fill < 0 || fill > 1)
        sec.fail("fill", "expected a number from 0 to 1");
    r.setFill(fill);
    if (sec.has("fillFrom")) {
        // The table runs parallel to the names given to readChoice, whose result is an index:
        // "top" is 1 and picks FillFrom::Top. Both lists must change together.
        static const FillFrom edges[] = {FillFrom::Bottom, FillFrom::Top, FillFrom::Left,
                                         FillFrom::Right};
        r.fillFrom = edges[readChoice(sec.at("fillFrom"), {"bottom", "top", "left", "right"},
                                      sec.where(), sec.pathOf("fillFrom"))];
    }
}

}  // namespace

// The built-in components, in the order an entry's parts are read: a
// collider sizes itself by the sprite before it, a spring needs the rigid body.
const std::vector<SceneBuilder::ComponentReader>& SceneBuilder::worldReaders() {
    // Each row holds the keys a reader accepts, whether it runs even when they are absent, and the
    // reader itself. The first key of a row decides whether the component is present.
    static const std::vector<ComponentReader> readers = {
        {{"sprite"}, false, &SceneBuilder::readSprite},
        {{"collider"}, false, &SceneBuilder::readCollider},
        {{"collider3d"}, false, &SceneBuilder::readCollider3D},
        {{"animator"}, false, &SceneBuilder::readAnimator},
        {{"particles"}, false, &SceneBuilder::readParticles},
        {{"line"}, false, &SceneBuilder::readLine},
        {{"audio"}, false, &SceneBuilder::readAudio},
        {{"rigidbody"}, false, &SceneBuilder::readRigidBody},
        {{"spring"}, false, &SceneBuilder::readSpring},
        {{"mask"}, false, &SceneBuilder::readMask},
    };
    return readers;
}

const std::vector<SceneBuilder::ComponentReader>& SceneBuilder::uiReaders() {
    // The layout row is marked to run always: every UI element needs a RectTransform, and an entry
    // giving only "size" would otherwise be passed over because "anchor" is the key tested.
    static const std::vector<ComponentReader> readers = {
        {{"animator"}, false, &SceneBuilder::readAnimator},
        {{"anchor", "position", "size", "pivot", "stretch"}, true, &SceneBuilder::readLayout},
        {{"image"}, false, &SceneBuilder::readImage},
        {{"text"}, false, &SceneBuilder::readText},
        {{"button"}, false, &SceneBuilder::readButton},
    };
    return readers;
}

const std::vector<std::string>& SceneBuilder::entryKeys(bool ui) {
    // The accepted keys are gathered from the reader tables, so a new row there extends them
    // without a change here.
    auto collect = [](bool forUi) {
        std::vector<std::string> keys = kEntryKeys;
        if (!forUi)
            keys.insert(keys.end(), kWorldKeys.begin(), kWorldKeys.end());
        for (const ComponentReader& r : forUi ? uiReaders() : worldReaders())
            keys.insert(keys.end(), r.keys.begin(), r.keys.end());
        return keys;
    };
    // Both lists are built once, on the first call, and handed out by reference from then on.
    static const std::vector<std::string> world = collect(false), uiKeys = collect(true);
    return ui ? uiKeys : world;
}

// Members are initialised in the order the class declares them, so file_ has to be declared before
// prefabs_, which takes the string away by move.
SceneBuilder::SceneBuilder(Engine& engine, std::string file, Lookup lookup)
    : engine_(engine), file_(file), lookup_(lookup), prefabs_(engine.assets(), std::move(file)) {
    // readParticles and readAudio attach this class by name, so it has to be registered before any
    // entry is read.
    PlayOnStart::registerClass();
}

GameObject* SceneBuilder::buildRoot(const Json& entry, GameObject* parent, const std::string& place,
                                    bool ui) {
    const Where here{file_, parent ? parent->path() : ""};
    // The name is checked on the entry as authored, since expansion needs it for its path. An
    // entry therefore needs its own name even when its prefab has one.
    const std::string name = entryName(entry, here, place);
    auto expanded = std::make_shared<const Json>(
        prefabs_.expand(entry, parent ? parent->path() + "/" + name : name));
    // Nodes and queued bindings refer into this JSON until bindAll has run. It sits behind a
    // shared pointer, so it does not move when documents_ grows.
    documents_.push_back(expanded);
    return build({documents_.back(), *documents_.back(), parent, ui, false, {}, false}, place);
}

// No prefab expansion happens here: the entry must already be built out, as the ones build stores
// in TemplateSource are. authoredPath is the path by which references inside the template name its
// root.
GameObject* SceneBuilder::buildCopy(std::shared_ptr<const Json> entry, GameObject* parent, bool ui,
                                    const std::string& authoredPath) {
    documents_.push_back(std::move(entry));
    const Json& e = *documents_.back();
    // The copy is its own scope: names inside the template find the copy's objects.
    Node node{documents_.back(), e, parent, ui, false, {nullptr, authoredPath}, true};
    return build(node, "template");
}

// Creates one object and everything below it, parents before children. Names in components are
// only queued, because an object they mean may come later in the document.
GameObject* SceneBuilder::build(const Node& n, const std::string& place) {
    const Where parentWhere{file_, n.parent ? n.parent->path() : ""};
    const std::string name = entryName(n.entry, parentWhere, place);
    const std::string path = n.parent ? n.parent->path() + "/" + name : name;
    const Section s(n.entry, Where{file_, path}, "", entryKeys(n.ui));

    World& world = engine_.world();
    GameObject& o = world.create(name, n.parent);
    // Recorded before any key is read, so that a failure halfway through still leaves the object
    // for rollback to find.
    created_.push_back(&o);
    // A live copy counts as a root even below a parent, so rollback can remove the copy and leave
    // that parent standing.
    if (!n.parent || n.liveCopy)
        roots_.push_back(&o);

    o.tag = s.string("tag", "Untagged");
    o.localRotation = s.number("rotation", 0);
    // The scale has to be set before the readers run, because readLayout multiplies by it.
    o.localScale = readScale(s);
    // A UI element gets its position from readLayout instead, which works it out from the pivot
    // and size.
    if (!n.ui) {
        o.layer = s.integer("physicsLayer", 0);
        o.localPosition = s.vec3("position", {0, 0, 0});
    }
    if (s.flag("keep", false)) {
        if (n.parent)
            s.fail("keep", "only a root object is kept across scene loads");
        o.keepOnLoad = true;
    }
    const bool active = s.flag("active", true);
    // The entry of a copy still says "template": true. Ignoring the flag there is what makes the
    // copy a running object instead of another template.
    const bool isTemplateRoot = !n.liveCopy && s.flag("template", false);
    Scope scope = n.scope;
    // buildCopy leaves the scope's root null because the object did not exist yet; it is filled in
    // here and passed on to the children.
    if (n.liveCopy)
        scope.root = &o;
    // The whole subtree is marked, while only its root is made inactive and given a
    // TemplateSource.
    if (isTemplateRoot || n.inTemplate)
        o.isTemplate = true;
    if (isTemplateRoot) {
        // A template opens a scope of its own, also inside another template, so names within it
        // are looked up there first.
        scope = {&o, path};
    }
    if (isTemplateRoot || n.liveCopy) {
        auto& src = o.add<TemplateSource>();
        // This pointer shares ownership of the whole document but points at one entry inside it,
        // so the source stays valid after the builder and its documents_ are gone.
        src.entry = std::shared_ptr<const Json>(n.owner, &n.entry);
        src.file = file_;
        src.ui = n.ui;
    }
    // A template never runs; its copies start as their entry says.
    o.setActive(active && !isTemplateRoot);

    // Rows run in table order, and behaviours follow after the components. A reader may look at
    // components added by earlier rows, as readCollider does with the sprite.
    for (const ComponentReader& r : n.ui ? uiReaders() : worldReaders())
        if (r.always || s.has(r.keys.front()))
            (this->*r.read)(o, s, scope);
    readBehaviours(o, s, scope);

    if (s.has("children")) {
        const Json& children = s.at("children");
        if (!children.is_array())
            s.fail("children", "expected a list of objects");
        // Template membership and scope pass down, but the live copy mark does not: a child of a
        // copy that says "template": true becomes a template again.
        for (std::size_t i = 0; i < children.size(); ++i)
            build({n.owner, children[i], &o, n.ui, n.inTemplate || isTemplateRoot, scope, false},
                  "children[" + std::to_string(i) + "]");
    }
    // An animator's driven children exist only once the children are built.
    if (const auto* a = o.get<Animator>())
        for (std::size_t i = 0; i < a->drives.size(); ++i)
            if (!o.findChild(a->drives[i]))
                s.where().fail("animator.drives[" + std::to_string(i) + "]",
                               "no child named '" + a->drives[i] + "'");
    return &o;
}

/// An animator, on a world object or a UI element alike.
void SceneBuilder::readAnimator(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    const Section sec = s.section(
        "animator", {"clip", "states", "default", "state", "enabled", "holdPose", "drives"});
    auto& a = o.add<Animator>();
    // The two tests are equal when both keys are given or neither is, and both cases are errors.
    if (sec.has("clip") == sec.has("states"))
        w.fail("animator", "give either \"clip\" or \"states\"");
    if (sec.has("default") && sec.has("state"))
        sec.fail("state", "\"state\" and \"default\" are the same setting; give one");
    // Either spelling is accepted, and the one the author used is kept for the error messages.
    const std::string stateKey = sec.has("state") ? "state" : "default";
    if (sec.has("clip")) {
        if (sec.has(stateKey))
            sec.fail(stateKey,
                     "a single clip is its own state; \"" + stateKey + "\" goes with \"states\"");
        const std::string clip = readString(sec.at("clip"), w, sec.pathOf("clip"));
        // A single clip becomes a state under its own name: "chef/walk" is both the key in states
        // and the default state.
        a.states[clip] = findAnimation(assets, sec.at("clip"), w, sec.pathOf("clip"));
        a.defaultState = clip;
    } else {
        const Json& states = sec.at("states");
        if (!states.is_object() || states.empty())
            sec.fail("states", "expected {\"state name\": \"clip name\", ...}");
        std::vector<std::string> names;
        for (auto& [state, clip] : states.items()) {
            a.states[state] = findAnimation(assets, clip, w, sec.pathOf("states." + state));
            names.push_back(state);
        }
        // Without a named default, the first state in the iteration order of the JSON object is
        // used. The empty check above guarantees there is one.
        a.defaultState = names.front();
        if (sec.has(stateKey)) {
            a.defaultState = sec.string(stateKey, "");
            if (!a.states.count(a.defaultState))
                sec.fail(stateKey, "no state named '" + a.defaultState + "'" +
                                       didYouMean(a.defaultState, names) + "; states are " +
                                       joinNames(names));
        }
    }
    a.enabled = sec.flag("enabled", true);
    a.holdsPose = sec.flag("holdPose", false);
    if (sec.has("drives")) {
        const Json& drives = sec.at("drives");
        if (!drives.is_array())
            sec.fail("drives", "expected a list of child paths, [\"BackWheel\"]");
        // The paths are only stored here; build checks them once the children exist.
        for (std::size_t i = 0; i < drives.size(); ++i)
            a.drives.push_back(
                readString(drives[i], w, sec.pathOf("drives") + "[" + std::to_string(i) + "]"));
    }
}

/// Every UI element has a layout: its anchor, size, pivot and position.
void SceneBuilder::readLayout(GameObject& o, const Section& s, const Scope&) {
    auto& rt = o.add<RectTransform>();
    rt.anchor = readAnchor(s);
    rt.size = s.vec2("size", {100, 100});
    rt.stretch = s.flag("stretch", false);
    // The authored position says where the pivot goes. With position {10, 10}, pivot {0, 0}, size
    // {200, 50} and scale 1, the centre lands at {110, 35}. With the default pivot both offsets
    // are 0 and the position is used as written.
    const Vec2 position = s.vec2("position", {0, 0});
    Vec2 pivot{0.5f, 0.5f};
    if (s.has("pivot")) {
        pivot = s.vec2("pivot", pivot);
        // Only a pivot that was written out is refused; a stretched element without one keeps the
        // centre pivot.
        if (rt.stretch)
            s.fail("pivot", "a stretched element fills its parent; it has no pivot");
    }
    // The engine places an element by its centre: move from the pivot to it.
    o.localPosition = {position.x + (0.5f - pivot.x) * rt.size.x * o.localScale.x,
                       position.y + (0.5f - pivot.y) * rt.size.y * o.localScale.y, 0};
}

void SceneBuilder::readSprite(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    // The short form is turned into a local object that has to live as long as the section reading
    // it, so nothing from it may be queued for bindAll.
    const Json sprite = longForm("sprite", s.at("sprite"));
    const Section sec(sprite, w, "sprite",
                      {"image", "layer", "order", "color", "flipX", "flipY", "fill", "fillFrom",
                       "enabled", "cutBy"});
    auto& r = o.add<SpriteRenderer>();
    // A null image is accepted like a missing one and leaves the renderer without a sprite. A
    // collider that should size itself by it then fails.
    if (sec.has("image") && !sec.at("image").is_null())
        r.sprite = findSprite(assets, sec.at("image"), w, sec.pathOf("image"));
    if (sec.has("layer"))
        r.sortingLayer = findLayer(sec.at("layer"), w, sec.pathOf("layer"));
    r.sortingOrder = sec.integer("order", 0);
    r.color = sec.color("color", Color{});
    r.flipX = sec.flag("flipX", false);
    r.flipY = sec.flag("flipY", false);
    readSpriteFill(r, sec);
    r.enabled = sec.flag("enabled", true);
    // Names the mask group that cuts this sprite; empty means none was given.
    r.cutBy = sec.string("cutBy", "");
}

void SceneBuilder::readMask(GameObject& o, const Section& s, const Scope&) {
    const Where& w = s.where();
    const Section sec = s.section("mask", {"shape", "group", "enabled"});
    auto& m = o.add<SpriteMask>();
    // Shape and group are both required, unlike the keys of most other sections.
    if (!sec.has("shape"))
        w.fail("mask.shape", "missing: name the erase shape's sprite");
    m.shape = findSprite(engine_.assets(), sec.at("shape"), w, sec.pathOf("shape"));
    m.group = sec.string("group", "");
    // An empty group is refused like a missing one, since an empty "cutBy" is what a sprite has
    // when it names no group.
    if (m.group.empty())
        w.fail("mask.group", "missing: name the group of sprites it cuts (their \"cutBy\")");
    m.enabled = sec.flag("enabled", true);
}

void SceneBuilder::readCollider(GameObject& o, const Section& s, const Scope&) {
    const Where& w = s.where();
    const Section sec = s.section(
        "collider", {"box", "circle", "offset", "trigger", "enabled", "friction", "bounciness"});
    // The shape comes from "circle", from "box" or, with neither, from the sprite of the same
    // object. Giving both is an error.
    auto& c = o.add<Collider2D>();
    if (sec.has("box") && sec.has("circle"))
        sec.fail("circle", "a collider is a box or a circle, not both");
    if (sec.has("circle")) {
        c.shape = Collider2D::Shape::Circle;
        c.radius = sec.number("circle", 0.5f);
        // A radius of 0 is refused as well; the same holds for either side of a box.
        if (c.radius <= 0)
            sec.fail("circle", "the radius must be above 0");
    } else if (sec.has("box")) {
        c.size = sec.vec2("box", {1, 1});
        if (c.size.x <= 0 || c.size.y <= 0)
            sec.fail("box", "both sides must be above 0");
    } else {
        // This works only because the sprite row comes before the collider row in worldReaders. A
        // renderer without an image is as useless here as no renderer at all.
        auto* r = o.get<SpriteRenderer>();
        if (!r || !r->sprite)
            w.fail("collider",
                   "give \"box\" or \"circle\": the object has no sprite image "
                   "to size the collider by");
        // Takes the sprite's own width and height; the scale of the object is not worked in.
        c.size = {r->sprite->width(), r->sprite->height()};
    }
    c.offset = sec.vec2("offset", {0, 0});
    c.isTrigger = sec.flag("trigger", false);
    c.enabled = sec.flag("enabled", true);
    c.friction = sec.number("friction", 0.4f);
    c.bounciness = sec.number("bounciness", 0);
}

void SceneBuilder::readCollider3D(GameObject& o, const Section& s, const Scope&) {
    const Section sec = s.section("collider3d", {"size", "center", "enabled"});
    auto& c = o.add<BoxCollider3D>();
    // An empty section gives a box of size 1 on each axis, with no shift from the object.
    c.size = sec.vec3("size", {1, 1, 1});
    c.center = sec.vec3("center", {0, 0, 0});
    c.enabled = sec.flag("enabled", true);
}

void SceneBuilder::readParticles(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    const Json particles = longForm("particles", s.at("particles"));
    const Section sec(particles, w, "particles",
                      {"preset", "playOnStart", "color", "layer", "order"});
    if (!sec.has("preset"))
        w.fail("particles.preset", "missing: name the effect, \"effects/sparkle\"");
    auto& p = o.add<ParticleSystem>();
    // The preset goes first so that a colour, layer or order given in the entry is applied on top
    // of it.
    p.setPreset(findEffect(assets, sec.at("preset"), w, sec.pathOf("preset")));
    if (sec.has("color"))
        p.setStartColor(sec.color("color", Color{}));
    if (sec.has("layer"))
        p.sortingLayer = findLayer(sec.at("layer"), w, sec.pathOf("layer"));
    // The fallback is the value the component holds at this point, so leaving out "order" changes
    // nothing.
    p.sortingOrder = sec.integer("order", p.sortingOrder);
    if (sec.flag("playOnStart", false)) {
        // The cast holds because the constructor registered PlayOnStart under this very name. Only
        // the particles flag is set here; readAudio sets the other.
        auto* starter =
            static_cast<PlayOnStart*>(BehaviourRegistry::instance().attach("PlayOnStart", o));
        starter->particles = true;
    }
}

void SceneBuilder::readLine(GameObject& o, const Section& s, const Scope&) {
    const Where& w = s.where();
    const Section sec =
        s.section("line", {"points", "worldSpace", "width", "color", "layer", "order", "enabled"});
    auto& l = o.add<LineRenderer>();
    // A missing list is allowed and leaves the line without points. A bad point is reported by its
    // index, as in points[2].
    if (sec.has("points")) {
        const Json& pts = sec.at("points");
        if (!pts.is_array())
            sec.fail("points", "expected a list of [x, y] points");
        for (std::size_t i = 0; i < pts.size(); ++i)
            l.points.push_back(
                readVec3(pts[i], w, sec.pathOf("points[" + std::to_string(i) + "]")));
    }
    l.useWorldSpace = sec.flag("worldSpace", true);
    l.width = sec.number("width", 0.1f);
    l.color = sec.color("color", Color{});
    if (sec.has("layer"))
        l.sortingLayer = findLayer(sec.at("layer"), w, sec.pathOf("layer"));
    l.sortingOrder = sec.integer("order", 0);
    l.enabled = sec.flag("enabled", true);
}

void SceneBuilder::readAudio(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    const Section sec =
        s.section("audio", {"clip", "loop", "volume", "playOnStart", "mute", "music"});
    auto& a = o.add<AudioSource>();
    // A source without a clip is fine, whether the key is missing or null; only "playOnStart"
    // insists on one.
    if (sec.has("clip") && !sec.at("clip").is_null())
        a.clip = findClip(assets, sec.at("clip"), w, sec.pathOf("clip"));
    a.loop = sec.flag("loop", false);
    a.volume = sec.number("volume", 1);
    if (a.volume < 0 || a.volume > 1)
        sec.fail("volume", "expected a number from 0 to 1");
    a.mute = sec.flag("mute", false);
    a.isMusic = sec.flag("music", false);
    if (sec.flag("playOnStart", false)) {
        // Refused at load, because PlayOnStart would otherwise ask a source without a clip to
        // play.
        if (!a.clip)
            sec.fail("playOnStart", "there is no clip to play");
        auto* starter =
            static_cast<PlayOnStart*>(BehaviourRegistry::instance().attach("PlayOnStart", o));
        starter->audio = true;
    }
}

void SceneBuilder::readRigidBody(GameObject& o, const Section& s, const Scope&) {
    const Where& w = s.where();
    const Section sec = s.section(
        "rigidbody", {"type", "gravityScale", "mass", "linearDamping", "angularDamping",
                      "freezeRotation", "freezeX", "freezeY", "continuous", "followsDrawing"});
    auto& b = o.add<RigidBody2D>();
    if (sec.has("type")) {
        // Parallel to the names below: "kinematic" is index 1 in both lists. Without a "type" the
        // component keeps its own default.
        static const RigidBody2D::Type types[] = {
            RigidBody2D::Type::Dynamic, RigidBody2D::Type::Kinematic, RigidBody2D::Type::Static};
        b.type = types[readChoice(sec.at("type"), {"dynamic", "kinematic", "static"}, w,
                                  sec.pathOf("type"))];
    }
    b.gravityScale = sec.number("gravityScale", 1);
    b.mass = sec.number("mass", 1);
    // Checked for each type of body, static ones included; leaving the mass out gives 1.
    if (b.mass <= 0)
        sec.fail("mass", "the mass must be above 0");
    b.linearDamping = sec.number("linearDamping", 0);
    b.angularDamping = sec.number("angularDamping", 0.05f);
    b.freezeRotation = sec.flag("freezeRotation", false);
    b.freezePositionX = sec.flag("freezeX", false);
    b.freezePositionY = sec.flag("freezeY", false);
    b.continuous = sec.flag("continuous", false);
    b.followsDrawing = sec.flag("followsDrawing", false);
    // Tests the type as it finally stands, so with "type" left out the component's default
    // decides.
    if (b.followsDrawing && b.type != RigidBody2D::Type::Kinematic)
        sec.fail("followsDrawing", "only a kinematic body follows its drawing");
}

void SceneBuilder::readSpring(GameObject& o, const Section& s, const Scope& scope) {
    const Where& w = s.where();
    // Asks the entry, not the object, so the answer does not depend on which readers have already
    // run.
    if (!s.has("rigidbody"))
        s.fail("spring", "a spring joins rigid bodies: the object needs a \"rigidbody\"");
    const Section sec = s.section("spring", {"connected", "anchor", "connectedAnchor", "distance",
                                             "frequency", "dampingRatio", "enabled"});
    auto& j = o.add<SpringJoint2D>();
    j.anchor = sec.vec2("anchor", {0, 0});
    j.connectedAnchor = sec.vec2("connectedAnchor", {0, 0});
    if (sec.has("distance")) {
        // Only a written distance turns the automatic one off, and a written 0 counts as a real
        // rest length.
        j.autoDistance = false;
        j.distance = sec.number("distance", 0);
        if (j.distance < 0)
            sec.fail("distance", "the rest length cannot be below 0");
    }
    j.frequency = sec.number("frequency", 2);
    // Unlike the distance, a frequency of 0 is an error; left out, it is 2.
    if (j.frequency <= 0)
        sec.fail("frequency", "the frequency must be above 0");
    j.dampingRatio = sec.number("dampingRatio", 0.3f);
    j.enabled = sec.flag("enabled", true);
    // The other object may not exist yet, so the name waits for bindSpring. The stored address
    // must lie in the document itself, not in a local copy, which is why the section is read
    // straight from the entry. A missing or null "connected" queues nothing and leaves
    // connectedBody as it is.
    if (sec.has("connected") && !sec.at("connected").is_null())
        springs_.push_back({&j, &sec.at("connected"), w, scope});
}

void SceneBuilder::readImage(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    // A plain string or list is accepted too: "#ff8800" or a list sets the color, other strings
    // name the sprite.
    const Json image = longForm("image", s.at("image"));
    const Section sec(
        image, w, "image",
        {"sprite", "color", "fill", "fillMethod", "raycastTarget", "preserveAspect", "enabled"});
    auto& img = o.add<Image>();
    if (sec.has("sprite") && !sec.at("sprite").is_null())
        img.sprite = findSprite(assets, sec.at("sprite"), w, sec.pathOf("sprite"));
    img.color = sec.color("color", Color{});
    const float fill = sec.number("fill", 1);
    // The same range as for a sprite's fill, with both ends allowed and 1 when left out.
    if (fill < 0 || fill > 1)
        sec.fail("fill", "expected a number from 0 to 1");
    img.setFill(fill);
    if (sec.has("fillMethod")) {
        // The order must match the names passed to readChoice: "radial" is index 3. Without
        // "fillMethod" the image keeps its default.
        static const FillMethod methods[] = {FillMethod::None, FillMethod::Horizontal,
                                             FillMethod::Vertical, FillMethod::Radial};
        img.fillMethod =
            methods[readChoice(sec.at("fillMethod"), {"none", "horizontal", "vertical", "radial"},
                               w, sec.pathOf("fillMethod"))];
    }
    img.raycastTarget = sec.flag("raycastTarget", true);
    img.preserveAspect = sec.flag("preserveAspect", false);
    img.enabled = sec.flag("enabled", true);
}

void SceneBuilder::readText(GameObject& o, const Section& s, const Scope&) {
    Assets& assets = engine_.assets();
    const Where& w = s.where();
    const Json text = longForm("text", s.at("text"));
    const Section sec(text, w, "text", {"text", "size", "color", "align", "font", "enabled"});
    auto& t = o.add<Text>();
    t.text = sec.string("text", "");
    t.fontSize = sec.number("size", 48);
    // Sizes of 0 and below are refused; 48 applies when the key is missing.
    if (t.fontSize <= 0)
        sec.fail("size", "the size must be above 0");
    t.color = sec.color("color", t.color);
    if (sec.has("align")) {
        static const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
        t.align = aligns[readChoice(sec.at("align"), {"left", "center", "right"}, w,
                                    sec.pathOf("align"))];
    }
    if (sec.has("font")) {
        // Only a font that the entry names is looked up; the component's default is not checked
        // here.
        t.font = sec.string("font", t.font);
        if (!assetExists(assets, kFonts, t.font))
            sec.fail("font",
                     "no font named '" + t.font + "'" + assetSuggestion(assets, kFonts, t.font));
    }
    t.enabled = sec.flag("enabled", true);
}

void SceneBuilder::readButton(GameObject& o, const Section& s, const Scope& scope) {
    const Where& w = s.where();
    const Section sec = s.section("button", {"interactable", "onPress"});
    auto& b = o.add<Button>();
    b.interactable = sec.flag("interactable", true);
    if (sec.has("onPress")) {
        // Only the shape of the list is checked now. Each binding needs its target and that
        // object's behaviours, so bindButton reads the items later.
        if (!sec.at("onPress").is_array())
            sec.fail("onPress", "expected a list of {\"behaviour\", \"operation\"} bindings");
        buttons_.push_back({&b, &sec.at("onPress"), w, scope});
    }
}

void SceneBuilder::readBehaviours(GameObject& o, const Section& s, const Scope& scope) {
    if (!s.has("behaviours"))
        return;
    const Json& list = s.at("behaviours");
    if (!list.is_array())
        s.fail("behaviours", "expected a list of {\"class\": ...}");
    auto& registry = BehaviourRegistry::instance();
    // Behaviours are attached in the order listed, but their fields wait for bindAll, since a
    // field may name an object that is not built yet.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "behaviours[" + std::to_string(i) + "]";
        const Section sec(list[i], s.where(), place, {"class", "enabled", "fields"});
        if (!sec.has("class"))
            s.where().fail(place + ".class", "missing: name the behaviour's class");
        const std::string cls = sec.string("class", "");
        // Looked up before attaching, so that an unknown class is reported with the nearest known
        // name.
        const ClassInfo* info = registry.find(cls);
        if (!info)
            sec.fail("class",
                     "no behaviour class '" + cls + "'" + didYouMean(cls, registry.names()));
        // Stays null when the entry has no "fields"; bindBehaviour then has nothing to do.
        const Json* fields = nullptr;
        if (sec.has("fields")) {
            fields = &sec.at("fields");
            if (!fields->is_object())
                sec.fail("fields", "expected {\"field name\": value, ...}");
        }
        Behaviour* b = registry.attach(cls, o);
        b->enabled = sec.flag("enabled", true);
        behaviours_.push_back({b, info, fields, place, s.where(), scope});
    }
}

// Searches from near to far: the template or copy the reference sits in, then the objects of this
// build, then the world. A reference with a slash is compared with whole paths, one without with
// names.
GameObject* SceneBuilder::resolve(const std::string& ref, GameObject* scope,
                                  const std::string& scopePath) {
    const bool isPath = ref.find('/') != std::string::npos;
    if (scope) {
        // Compares with the path as authored, so a reference to the template's root finds the
        // copy's root even when the copy stands elsewhere.
        if (ref == scopePath)
            return scope;
        // With scopePath "Kitchen/Chef", the reference "Kitchen/Chef/Hat" becomes a search for
        // "Hat" below the scope. Its result is final even when null: falling through could link a
        // copy to the parts of its template. The added slash keeps "Kitchen/Chef2/Hat" from
        // matching.
        if (ref.rfind(scopePath + "/", 0) == 0)
            return scope->findChild(ref.substr(scopePath.size() + 1));
        if (!isPath) {
            // Walks the scope depth first, starting with its root. Taking from the front and
            // putting children back at the front keeps authored order: an object, its first child
            // with all below it, then the next child.
            std::vector<GameObject*> stack{scope};
            while (!stack.empty()) {
                GameObject* o = stack.front();
                stack.erase(stack.begin());
                if (o->name == ref && !o->pendingDestroy())
                    return o;
                stack.insert(stack.begin(), o->children().begin(), o->children().end());
            }
        }
    }
    auto matches = [&](GameObject* o) { return isPath ? o->path() == ref : o->name == ref; };
    // Objects of this build win over others in the world, and among equal names the one created
    // first wins.
    for (GameObject* o : created_)
        if (!o->pendingDestroy() && matches(o))
            return o;
    const int fresh = engine_.world().sceneGeneration;
    for (GameObject* o : engine_.world().objects()) {
        // In this mode an object counts only when its topmost parent is kept across loads and
        // carries a different scene generation from the current one. Objects of the scene now
        // loading are thus reached only through created_.
        if (lookup_ == Lookup::KeptObjects) {
            const GameObject* root = o;
            while (root->parent())
                root = root->parent();
            if (!root->keepOnLoad || root->sceneGeneration == fresh)
                continue;
        }
        if (matches(o))
            return o;
    }
    return nullptr;
}

// Feeds the suggestions with the objects of this build. Nested ones are listed twice, by name and
// by path, so that a misspelt path finds a near match as well.
std::vector<std::string> SceneBuilder::objectNames() const {
    std::vector<std::string> out;
    for (GameObject* o : created_) {
        out.push_back(o->name);
        if (o->parent())
            out.push_back(o->path());
    }
    return out;
}

// Call this once, after the last root is built. The queues are not emptied, so a second call would
// add each button's bindings again.
void SceneBuilder::bindAll() {
    for (const PendingBehaviour& p : behaviours_)
        bindBehaviour(p);
    for (const PendingSpring& p : springs_)
        bindSpring(p);
    for (const PendingButton& p : buttons_)
        bindButton(p);
}

void SceneBuilder::bindBehaviour(const PendingBehaviour& p) {
    if (!p.fields)
        return;
    std::vector<std::string> names;
    for (const FieldInfo& f : p.info->fields)
        names.push_back(f.name);
    for (auto& [key, value] : p.fields->items()) {
        std::string field = p.info->name + "." + key;
        // A static field is told apart from an unknown one: the name is right, but scenes may not
        // set it, so a suggestion would mislead.
        const FieldInfo* info = p.info->field(key);
        if (!info) {
            if (p.info->staticField(key))
                p.where.fail(field, "a static field: scenes do not set it");
            p.where.fail(field, "no field '" + key + "' in " + p.info->name +
                                    didYouMean(key, names) + "; its fields are " +
                                    joinNames(names));
        }
        // A fresh resolver for each field keeps a miss in one field from turning up as the
        // suggestion for another.
        BindingResolver resolver(*this, engine_.assets(), p.scope.root, p.scope.path);
        try {
            info->set(*p.behaviour, value, resolver);
        } catch (const ContentError& e) {
            // A codec puts the index of a bad list item at the front of its text; splitIndex moves
            // it into the field name.
            std::string what = e.what();
            splitIndex(field, what);
            p.where.fail(field, what + resolver.suggestion());
        } catch (const Json::exception& e) {
            // The JSON library throws its own exception on a wrong type. It is caught here so that
            // the message still names the field and the kind of value expected.
            p.where.fail(field, std::string("expected ") + info->kind + ": " + e.what());
        }
    }
}

void SceneBuilder::bindSpring(const PendingSpring& p) {
    BindingResolver resolver(*this, engine_.assets(), p.scope.root, p.scope.path);
    const std::string ref = readString(*p.connected, p.where, "spring.connected");
    GameObject* other = resolver.object(ref);
    if (!other)
        p.where.fail("spring.connected",
                     "no object named '" + ref + "'" + didYouMean(ref, objectNames()));
    // This can be checked now because the readers of the built objects have run, whichever of the
    // two came first in the document.
    if (!other->get<RigidBody2D>())
        p.where.fail("spring.connected", "object '" + other->path() + "' has no rigidbody");
    // Stores the object itself rather than its body component.
    p.spring->connectedBody = other;
}

void SceneBuilder::bindButton(const PendingButton& p) {
    auto& registry = BehaviourRegistry::instance();
    const Json& list = *p.onPress;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string place = "button.onPress[" + std::to_string(i) + "]";
        const Section sec(list[i], p.where, place,
                          {"behaviour", "operation", "argument", "target"});
        if (!sec.has("behaviour"))
            p.where.fail(place + ".behaviour", "missing: name the behaviour's class");
        if (!sec.has("operation"))
            p.where.fail(place + ".operation", "missing: name the operation");
        BindingResolver resolver(*this, engine_.assets(), p.scope.root, p.scope.path);
        // Without a "target" the button's own object is searched for the behaviour, and
        // binding.target is left unset.
        GameObject* target = &p.button->object();
        PressBinding binding;
        if (sec.has("target") && !sec.at("target").is_null()) {
            const std::string ref = sec.string("target", "");
            target = resolver.object(ref);
            if (!target)
                sec.fail("target",
                         "no object named '" + ref + "'" + didYouMean(ref, objectNames()));
            binding.target = target;
        }
        binding.behaviour = sec.string("behaviour", "");
        binding.operation = sec.string("operation", "");
        const ClassInfo* info = registry.find(binding.behaviour);
        if (!info)
            sec.fail("behaviour", "no behaviour class '" + binding.behaviour + "'" +
                                      didYouMean(binding.behaviour, registry.names()));
        bool present = false;
        std::vector<std::string> onTarget;
        // The names are gathered along with the test so that the error can list what the target
        // does have.
        for (Behaviour* b : target->getAll<Behaviour>()) {
            present = present || b->className() == binding.behaviour;
            onTarget.push_back(b->className());
        }
        if (!present)
            sec.fail("behaviour", "object '" + target->path() + "' has no " + binding.behaviour +
                                      " behaviour; it has " + joinNames(onTarget));
        const OperationInfo* op = info->operation(binding.operation);
        if (!op) {
            std::vector<std::string> ops;
            for (const OperationInfo& o : info->operations)
                ops.push_back(o.name);
            sec.fail("operation", binding.behaviour + " has no operation '" + binding.operation +
                                      "'" + didYouMean(binding.operation, ops) +
                                      "; its operations are " + joinNames(ops));
        }
        // A null argument counts as none. An argument must be given exactly when the operation
        // declares a kind for it, and either mismatch fails.
        const bool given = sec.has("argument") && !sec.at("argument").is_null();
        if (op->argumentKind.empty() && given)
            sec.fail("argument", binding.operation + " takes no argument");
        if (!op->argumentKind.empty() && !given)
            sec.fail("argument", "missing: " + binding.operation + " takes an argument (" +
                                     op->argumentKind + ")");
        if (given) {
            binding.argument = sec.at("argument");
            try {
                // Tries the argument out now, so that a wrong type or an unknown name stops the
                // load instead of surfacing on a press. The binding keeps the JSON value itself.
                op->check(binding.argument, resolver);
            } catch (const ContentError& e) {
                std::string field = sec.pathOf("argument");
                std::string what = e.what();
                splitIndex(field, what);
                p.where.fail(field, what + resolver.suggestion());
            }
        }
        // Reached only when each check has passed, so the button never holds a half-read binding.
        p.button->bindings.push_back(std::move(binding));
    }
}

// Hands over only the roots and counts on destroy to take their children along. Both lists are
// cleared so that resolve no longer finds these objects here. The binding queues still point at
// their components, so bindAll must not follow.
void SceneBuilder::rollback() {
    for (GameObject* r : roots_)
        engine_.world().destroy(r);
    roots_.clear();
    created_.clear();
}

}  // namespace engine::content
