// A seeded monkey for the scene tests: random taps, drags and holds all over
// the screen, except where the next button sits, so the scene is never left.
#pragma once

#include <cstdint>

#include "engine/automation/Driver.h"

namespace scene_test {

/// Runs about `frames` frames of random pointer play, then lets go.
void runMonkey(engine::automation::Driver& driver, int frames, std::uint32_t seed);

}  // namespace scene_test
