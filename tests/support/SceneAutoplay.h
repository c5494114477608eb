// Scene tests that shake a scene the way a toddler would and then let its
// autoplay player finish it: a scene left in any state can still be finished.
// A fixture passes its test engine (`t`), its driver and its `up()`.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "flow/autoplay/ScenePlayer.h"

namespace testing_support {

/// Random touches for `frames` frames (no back key), then the pointer let go.
template <class Fixture>
void shakeScene(Fixture& f, long long frames, std::uint32_t seed) {
    engine::automation::MonkeyOptions options;
    options.frames = frames;
    options.seed = seed;
    options.escape = false;
    const engine::automation::MonkeyReport report =
        engine::automation::Monkey(f.t.engine(), f.driver, options).run();
    EXPECT_TRUE(report.ok()) << report.summary();
    f.up();
}

/// The scene's autoplay player, by its controller's class, plays it to the end.
template <class Fixture>
void finishWithPlayer(Fixture& f, const char* controller) {
    const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer(controller);
    ASSERT_NE(player, nullptr) << controller;
    flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
    ASSERT_TRUE((*player)(play)) << play.failure();
}

}  // namespace testing_support
