// A drag along a path of world points: rubbing, stirring, a dial turned
// through an arc. The pointer goes down on the first point, moves through
// the others a few frames a leg (straight between them), and lets go at the
// last unless told to hold. The autoplay players and the scene tests both
// drag this way, through the automation driver's pointer.
//
//     dragAlong(driver, arc({0, -1}, 1.5f, 0, 720, 24), 3);  // two turns round the bowl
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::automation {
class Driver;
}

namespace flow::autoplay {

/// Points on a circle round `centre`, from `fromDegrees` to `toDegrees`
/// (counter-clockwise when `toDegrees` is larger), `points` of them ends included.
std::vector<engine::Vec2> arc(engine::Vec2 centre, float radius, float fromDegrees, float toDegrees,
                              int points);

/// Back and forth between `a` and `b`, `strokes` times (a rub).
std::vector<engine::Vec2> strokes(engine::Vec2 a, engine::Vec2 b, int strokes);

/// Drags along `path` (world points), `framesPerLeg` frames between two
/// points. Answers the driver's last answer; a refused one ends the drag
/// there (with the pointer let go).
nlohmann::json dragAlong(engine::automation::Driver& driver, const std::vector<engine::Vec2>& path,
                         int framesPerLeg = 4, bool release = true);

}  // namespace flow::autoplay
