/*
 * Turns a scene object into JSON by way of one table that pairs each member's name with a
 * function. describe runs the whole table and describeMember runs the one entry whose name
 * matches, so both give the same value for a member. The functions read the object's components
 * and the camera at the moment of the call; nothing is cached and the object is not changed. A new
 * member needs a table entry and the array's size raised to match.
 */
#include "engine/automation/Describe.h"

#include <array>
#include <utility>

#include "engine/automation/Paths.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine::automation {

Json toJson(Vec2 v) {
    return Json::array({tidy(v.x), tidy(v.y)});
}
Json toJson(Vec3 v) {
    return Json::array({tidy(v.x), tidy(v.y), tidy(v.z)});
}
Json toJson(Color c) {
    return Json::array({tidy(c.r), tidy(c.g), tidy(c.b), tidy(c.a)});
}
// Gives corners, not a size: a rectangle at (1, 2) that is 3 wide and 4 high becomes [1, 2, 4, 6].
Json toJson(const Rect& r) {
    return Json::array({tidy(r.minX), tidy(r.minY), tidy(r.maxX), tidy(r.maxY)});
}

namespace {

using Member = Json (*)(const GameObject&, const Camera&);

template <class T>
const T* part(const GameObject& o) {
    // Null when the object has no such component; the table's functions turn that into a JSON
    // null.
    return o.get<T>();
}

// A component without a sprite gives null too, so the answer does not tell it from an object
// without the component.
Json sprite(const Sprite* s) {
    return s ? Json(s->name) : Json();
}

Vec3 position(const GameObject& o, const Camera& cam) {
    if (!isUi(o))
        return o.position();
    // A UI element's place comes from the layout, which needs the camera; only z is still read
    // from the object itself.
    const Vec2 c = uiPlacement(o, cam).center;
    return {c.x, c.y, o.position().z};
}

Vec2 screen(const GameObject& o, const Camera& cam) {
    // The two kinds take different routes to pixels: a UI element from canvas units, a world
    // object from world units through the camera.
    return isUi(o) ? canvasToScreen(uiPlacement(o, cam).center, cam)
                   : cam.worldToScreen(o.position().xy());
}

// The description's members in their fixed order; null where the object lacks the part.
const std::array<std::pair<std::string_view, Member>, 29> kMembers = {{
    {"id", [](const GameObject& o, const Camera&) { return Json(o.id()); }},
    {"name", [](const GameObject& o, const Camera&) { return Json(o.name); }},
    {"tag", [](const GameObject& o, const Camera&) { return Json(o.tag); }},
    {"active", [](const GameObject& o, const Camera&) { return Json(o.activeInHierarchy()); }},
    {"activeSelf", [](const GameObject& o, const Camera&) { return Json(o.activeSelf()); }},
    {"position", [](const GameObject& o, const Camera& c) { return toJson(position(o, c)); }},
    {"localPosition", [](const GameObject& o, const Camera&) { return toJson(o.localPosition); }},
    {"rotation", [](const GameObject& o, const Camera&) { return Json(tidy(o.rotation())); }},
    {"scale", [](const GameObject& o, const Camera&) { return toJson(o.localScale); }},
    {"screen", [](const GameObject& o, const Camera& c) { return toJson(screen(o, c)); }},
    {"bounds",
     [](const GameObject& o, const Camera&) {
         const auto* c = part<Collider2D>(o);
         return c ? toJson(c->bounds()) : Json();
     }},
    {"spriteBounds",
     [](const GameObject& o, const Camera&) {
         const auto* r = part<SpriteRenderer>(o);
         return r ? toJson(r->bounds()) : Json();
     }},
    {"sprite",
     [](const GameObject& o, const Camera&) {
         // The first component found decides. A SpriteRenderer whose sprite is unset answers null
         // without a look at the Image.
         if (const auto* r = part<SpriteRenderer>(o))
             return sprite(r->sprite);
         if (const auto* i = part<Image>(o))
             return sprite(i->sprite);
         return Json();
     }},
    {"color",
     [](const GameObject& o, const Camera&) {
         // Tried in this order, so an object with both an Image and a Text reports the Image's
         // colour.
         if (const auto* r = part<SpriteRenderer>(o))
             return toJson(r->color);
         if (const auto* i = part<Image>(o))
             return toJson(i->color);
         if (const auto* t = part<Text>(o))
             return toJson(t->color);
         return Json();
     }},
    {"layer",
     [](const GameObject& o, const Camera&) {
         const auto* r = part<SpriteRenderer>(o);
         return r ? Json(r->sortingLayer) : Json();
     }},
    {"order",
     [](const GameObject& o, const Camera&) {
         const auto* r = part<SpriteRenderer>(o);
         return r ? Json(r->sortingOrder) : Json();
     }},
    {"parent", [](const GameObject& o,
                  const Camera&) { return o.parent() ? Json(o.parent()->name) : Json(); }},
    {"children",
     [](const GameObject& o, const Camera&) {
         // A childless object gives an empty list, not null. Children marked for destruction can
         // still be in the object's list and are left out.
         Json names = Json::array();
         for (const GameObject* c : o.children())
             if (!c->pendingDestroy())
                 names.push_back(c->name);
         return names;
     }},
    {"animator",
     [](const GameObject& o, const Camera&) {
         const auto* a = part<Animator>(o);
         // The value is the enabled flag: false means a switched-off animator, null means none.
         return a ? Json(a->enabled) : Json();
     }},
    {"animatorState",
     [](const GameObject& o, const Camera&) {
         const auto* a = part<Animator>(o);
         // Null both without an animator and with one that has not played anything yet.
         return a && !a->lastPlayed().empty() ? Json(a->lastPlayed()) : Json();
     }},
    {"playing",
     [](const GameObject& o, const Camera&) {
         const auto* p = part<ParticleSystem>(o);
         return p ? Json(p->isPlaying()) : Json();
     }},
    {"startColor",
     [](const GameObject& o, const Camera&) {
         const auto* p = part<ParticleSystem>(o);
         // hasStartColor is checked first, so a particle system without a start colour of its own
         // gives null and not a colour nobody set.
         return p && p->hasStartColor ? toJson(p->startColor) : Json();
     }},
    {"interactable",
     [](const GameObject& o, const Camera&) {
         const auto* b = part<Button>(o);
         return b ? Json(b->interactable) : Json();
     }},
    {"raycastTarget",
     [](const GameObject& o, const Camera&) {
         const auto* i = part<Image>(o);
         return i ? Json(i->raycastTarget) : Json();
     }},
    {"text",
     [](const GameObject& o, const Camera&) {
         const auto* t = part<Text>(o);
         return t ? Json(t->text) : Json();
     }},
    {"fill",
     [](const GameObject& o, const Camera&) {
         if (const auto* r = part<SpriteRenderer>(o))
             return Json(tidy(r->fill));
         const auto* i = part<Image>(o);
         return i ? Json(tidy(i->fillAmount)) : Json();
     }},
    {"colliderEnabled",
     [](const GameObject& o, const Camera&) {
         // A 2D collider hides a 3D box on the same object; the box is asked only when there is no
         // 2D one.
         if (const auto* c = part<Collider2D>(o))
             return Json(c->enabled);
         if (const auto* c = part<BoxCollider3D>(o))
             return Json(c->enabled);
         return Json();
     }},
    {"bindings",
     [](const GameObject& o, const Camera&) {
         const auto* b = part<Button>(o);
         if (!b)
             return Json();
         // A button without bindings gives an empty list, which keeps it apart from an object that
         // is no button.
         Json list = Json::array();
         for (const PressBinding& p : b->bindings)
             list.push_back({{"behaviour", p.behaviour},
                             {"operation", p.operation},
                             {"argument", p.argument}});
         return list;
     }},
    {"behaviours",
     [](const GameObject& o, const Camera&) {
         // Never null: an object without behaviours gives an empty list.
         Json list = Json::array();
         for (const Behaviour* b : o.getAll<Behaviour>())
             list.push_back({{"class", b->className()}, {"enabled", b->enabled}});
         return list;
     }},
}};

}  // namespace

Json describe(const GameObject& obj, const Camera& camera) {
    Json out = Json::object();
    // The default nlohmann::json object keeps its keys sorted, so the table's order decides when a
    // member is computed, not where it is printed.
    for (const auto& [name, member] : kMembers)
        out[std::string(name)] = member(obj, camera);
    return out;
}

// Two kinds of nothing must stay apart here: nullopt says the name is no member at all, while a
// JSON null says the member exists but this object lacks the part.
std::optional<Json> describeMember(const GameObject& obj, std::string_view name,
                                   const Camera& camera) {
    for (const auto& [n, member] : kMembers)
        if (n == name)
            return member(obj, camera);
    return std::nullopt;
}

}  // namespace engine::automation
