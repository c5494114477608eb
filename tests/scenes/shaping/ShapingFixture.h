// The cake shaping scene from the game's own content, played through the
// frame loop and the pointer as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/TestEngine.h"

namespace shaping_test {

using Json = nlohmann::json;

constexpr const char* kScene = "9. Cake Shaping Scene";

struct ShapingOptions {
    int flavour = 0;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

struct ShapingFixture {
    /// A fresh run; the scene is loaded and its first frame has run.
    explicit ShapingFixture(ShapingOptions options = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    Json value(const std::string& path) { return driver.value(path); }
    Json field(const std::string& name) { return value("CakeShapingScript." + name); }
    float number(const std::string& name) { return field(name).get<float>(); }
    bool flag(const std::string& name) { return field(name).get<bool>(); }
    Json object(const std::string& name) { return value("#" + name); }
    bool shown(const std::string& name) { return object(name)["active"].get<bool>(); }
    engine::Vec2 position(const std::string& name);
    float alpha(const std::string& name) { return object(name)["color"][3].get<float>(); }
    void step(int frames = 1) { driver.step(frames); }

    /// Runs frames until nothing is on its way (`stop` clear), at most `maxFrames`.
    void waitIdle(int maxFrames = 400);

    void down(const Json& at);
    void moveTo(engine::Vec2 at);
    void up() { driver.pointer("up"); }
    /// Moves the held pointer in a straight line to a world point, one frame a step.
    void moveHeld(engine::Vec2 to, int frames);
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

    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
    static int count(const Json& events, const std::string& kind, const std::string& clip);
};

}  // namespace shaping_test
