/*
 * Turns the place a pointer command names into one screen point. The JSON type of the target picks
 * the route: an array goes through the camera, an object is taken as pixels, and a string is
 * resolved as a path whose object is then measured by objectScreenPoint. Each failure leaves
 * through one helper that fills the optional error text and answers nothing.
 */
#include "engine/automation/Targets.h"

#include "engine/Engine.h"
#include "engine/automation/Paths.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiLayout.h"

namespace engine::automation {
namespace {

/// [x, y] (or [x, y, z]) of numbers.
std::optional<Vec2> point(const nlohmann::json& j) {
    // A third number is checked but dropped, so [3, 4, 5] gives (3, 4).
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        return std::nullopt;
    for (const auto& e : j)
        if (!e.is_number())
            return std::nullopt;
    return Vec2{j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

Vec2 objectScreenPoint(const GameObject& obj, const Camera& camera) {
    if (isUi(obj)) {
        // The rectangle is already in screen space, so its centre skips worldToScreen: x 100 and
        // width 40 give 120.
        const ScreenRect r = uiScreenRect(obj, camera);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    if (const auto* c = obj.get<Collider2D>())
        return camera.worldToScreen(c->bounds().center());
    // A renderer with no sprite set falls through to the object's position.
    if (const auto* s = obj.get<SpriteRenderer>(); s && s->sprite)
        return camera.worldToScreen(s->bounds().center());
    return camera.worldToScreen(obj.position().xy());
}

std::optional<Vec2> targetToScreen(Engine& engine, const nlohmann::json& target,
                                   std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Vec2> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (target.is_array()) {
        if (auto p = point(target))
            return engine.camera().worldToScreen(*p);
        return fail("a world position is [x, y] of numbers");
    }
    if (target.is_object()) {
        // "screen" must be the sole key; an object with extra keys is refused.
        if (target.size() == 1 && target.contains("screen"))
            if (auto p = point(target["screen"]))
                return p;
        return fail("a screen position is {\"screen\": [px, py]} of numbers");
    }
    if (target.is_string()) {
        std::string why;
        auto resolved = resolvePath(engine, target.get<std::string>(), &why);
        if (!resolved)
            return fail(why);
        // A path can resolve to a plain field value, which has no place on screen.
        if (!resolved->object)
            return fail("path '" + target.get<std::string>() + "' names no scene object");
        return objectScreenPoint(*resolved->object, engine.camera());
    }
    return fail("a place is [x, y], {\"screen\": [px, py]} or a path naming an object");
}

}  // namespace engine::automation
