// The scale the build renders art at: pixels per world unit. A 1080p phone's
// camera shows 10 units top to bottom, so 108 is as sharp as it can show and
// no larger. cmake/Assets.cmake reads this number, so the build and the game
// cannot disagree.
#pragma once

namespace engine {

inline constexpr int kArtPixelsPerUnit = 108;

}  // namespace engine
