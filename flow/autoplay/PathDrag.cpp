/*
 * Builds lists of world points and drags the driver's pointer through them. The point builders are
 * pure geometry, while dragAlong turns a list into one press, a run of interpolated moves and an
 * optional release. Each driver answer is tested before the next move, so the first refusal stops
 * the drag and is what the caller gets back.
 */
#include "flow/autoplay/PathDrag.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/automation/Driver.h"

namespace flow::autoplay {

namespace {

nlohmann::json at(engine::Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}

bool refused(const nlohmann::json& answer) {
    return !answer.value("ok", false);
}

}  // namespace

std::vector<engine::Vec2> arc(engine::Vec2 centre, float radius, float fromDegrees, float toDegrees,
                              int points) {
    std::vector<engine::Vec2> path;
    // At least two points, which also keeps the division by n - 1 below away from zero.
    const int n = std::max(points, 2);
    for (int i = 0; i < n; ++i) {
        // k runs from 0 to 1 with both ends included: 3 points from 0 to 180 degrees give 0, 90
        // and 180.
        const float k = static_cast<float>(i) / static_cast<float>(n - 1);
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * k) * std::numbers::pi_v<float> / 180;
        path.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return path;
}

std::vector<engine::Vec2> strokes(engine::Vec2 a, engine::Vec2 b, int strokes) {
    // Three strokes give a, b, a, b; zero or fewer leave just the starting point.
    std::vector<engine::Vec2> path{a};
    for (int i = 0; i < strokes; ++i)
        path.push_back(i % 2 == 0 ? b : a);
    return path;
}

nlohmann::json dragAlong(engine::automation::Driver& driver, const std::vector<engine::Vec2>& path,
                         int framesPerLeg, bool release) {
    if (path.empty())
        return {{"ok", false}, {"error", "a drag along no points"}};
    nlohmann::json answer = driver.pointer("down", at(path.front()));
    const int frames = std::max(framesPerLeg, 1);
    for (std::size_t leg = 1; leg < path.size() && !refused(answer); ++leg) {
        const engine::Vec2 from = path[leg - 1], to = path[leg];
        // Starts at 1 because the pointer is already on `from`; with 4 frames k is 0.25, 0.5,
        // 0.75, 1, so the leg ends on `to`.
        for (int i = 1; i <= frames && !refused(answer); ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            answer = driver.pointer(
                "move", at({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
        }
    }
    // A refusal lifts the pointer even when the caller asked to hold it, and the refusal stays the
    // answer rather than the result of the "up".
    if (release || refused(answer)) {
        const nlohmann::json up = driver.pointer("up");
        if (!refused(answer))
            answer = up;
    }
    return answer;
}

}  // namespace flow::autoplay
