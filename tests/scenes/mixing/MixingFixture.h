// The mixing scene from the game's own content, played through the frame
// loop and the pointer as a child would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "tests/support/SceneFixture.h"

namespace mixing_test {

using Json = nlohmann::json;

constexpr const char* kScene = "6. Mixing Scene";

/// A world point as a pointer target.
inline Json world(float x, float y) {
    return Json::array({x, y});
}

struct MixingOptions {
    /// What the flavour scene left in the run (0 when it was never played).
    int flavourChoice = 0;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

struct MixingFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is loaded and its first frame has run (the
    /// tools are still sliding in).
    explicit MixingFixture(MixingOptions options = {});

    bool flag(const std::string& name) { return field(name) == true; }
    /// The object names of a list field, in order.
    std::vector<std::string> names(const std::string& list);
    /// The place of an object the controller refers to ("shovel", "eggs[0]").
    Json at(const std::string& name);
    /// World position of an object the controller refers to.
    engine::Vec3 position(const std::string& name);

    /// Runs frames until touches count again (`stop` clear, nothing held).
    void waitReady(int maxFrames = 1500);

    /// Drags a thing onto a target and lets go there.
    void drag(const std::string& thing, const std::string& onto);
    /// `drag`, then waits until what follows the drop is over.
    void put(const std::string& thing, const std::string& onto);

    // --- whole steps, each ending with touches free again ---
    void flourAndSugar();
    void eggs();
    /// Places the knife on the next slice (if it is not there) and pulls it down.
    void cutOnce();
    void butter();
    void lidAndFlavour();
    void chooseFruit(int fruit);
    void pourFruit();
    void placeMixer();
    /// Holds the mixer for that many frames, pushing it to and fro, then lets go.
    void mix(int frames);
    /// Everything from the start to the next button.
    void playToTheEnd(int fruit = 1);

    static int count(const Json& events, const std::string& kind, const std::string& clip);
};

}  // namespace mixing_test
