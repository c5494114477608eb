// The final scene from the game's own content, eaten through the pointer as
// a child would.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/SceneFixture.h"

namespace final_test {

using Json = testing_support::SceneFixture::Json;

constexpr const char* kScene = "12. Final Scene";

struct FinalFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is entered with `enterScene`.
    FinalFixture() : SceneFixture({.scene = kScene, .controller = "FinalScript", .enter = false}) {}

    /// Changes the controller's authored fields before the scene loads.
    void author(const std::function<void(Json& fields)>& edit);
    /// The cake's collider box: min x, min y, max x, max y.
    engine::Rect cakeBox();
    /// A tap at a world point (the pointer down and up).
    void tapAt(engine::Vec2 world);
    /// A bite in the middle of the skirt.
    void bite();
    /// The bite marks in the world now (each one an erase shape of its own).
    int biteMarks();
};

}  // namespace final_test
