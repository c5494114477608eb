// The cake shaping scene from the game's own content, played through the
// frame loop and the pointer as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/SceneFixture.h"

namespace shaping_test {

using Json = nlohmann::json;
constexpr const char* kController = "CakeShapingScript";

constexpr const char* kScene = "9. Cake Shaping Scene";

struct ShapingOptions {
    int flavour = 0;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

/// Loaded with one frame run: the first tin is still sliding in.
struct ShapingFixture : testing_support::SceneFixture {
    explicit ShapingFixture(ShapingOptions options = {});

    float number(const std::string& name) { return field(name).get<float>(); }
    bool flag(const std::string& name) { return field(name).get<bool>(); }
    float alpha(const std::string& name) { return object(name)["color"][3].get<float>(); }

    /// Runs frames until nothing is on its way (`stop` clear), at most `maxFrames`.
    void waitIdle(int maxFrames = 400);

    /// Moves the held pointer to a world point.
    void moveAt(engine::Vec2 at) { moveTo(Json::array({at.x, at.y})); }
    engine::Vec2 pointer();

    /// Where the knife must be held for its blade to lie over the object.
    engine::Vec2 knifeOver(const std::string& target);
    /// Rubs the held knife back and forth around `centre` for that many frames
    /// (it moves on every one of them).
    void rub(engine::Vec2 centre, int frames);
    /// Rubs until `done`, at most `maxFrames`; answers the frames rubbed.
    int rubUntil(engine::Vec2 centre, const std::function<bool()>& done, int maxFrames = 1200);

    /// The three cakes out of their tins onto the tray; the knife is ready.
    void stackAll();
    /// Picks the knife up and carries its blade over the object.
    void takeKnifeTo(const std::string& target);
    /// The stack cut into the skirt-cake; the bowl is ready.
    void cutAll();
    /// With the knife held, dips its blade into the bowl and lets go.
    void dipHeldKnife();
    /// From the bowl's arrival: a scoop, then spreading, back to the bowl
    /// whenever the blade runs dry, until the doll is ready. Answers the scoops.
    int creamAll();
    /// The doll onto the top of the cake.
    void placeDoll();

    /// How many of the events are of that kind ("effect", "loop", "stopLoop"),
    /// with that clip unless it is empty.
    static int count(const Json& events, const std::string& kind, const std::string& clip);
};

}  // namespace shaping_test
