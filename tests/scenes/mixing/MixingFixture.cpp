/*
 * Plays the mixing scene for the tests by reading controller fields by name and sending pointer
 * input through the driver. Object names become pointer targets, drags are built on those targets,
 * and whole steps are built on drags. The steps share the running scene's state, so they work only
 * in the order playToTheEnd calls them. Between steps, waitReady runs frames until touches count
 * again.
 */
#include "tests/scenes/mixing/MixingFixture.h"

#include <gtest/gtest.h>

#include "flow/RunState.h"

namespace mixing_test {

MixingFixture::MixingFixture(MixingOptions options)
    : SceneFixture(
          {.scene = kScene,
           .controller = "MixingScript",
           .edit = options.edit,
           .beforeLoad = [choice =
                              options.flavourChoice] { flow::runState().flavourChoice = choice; },
           .settleFrames = 1}) {}

Json MixingFixture::at(const std::string& name) {
    // The id is looked up afresh on each call, so "eggs[0]" means whichever egg is first now; an
    // id of 12 gives "@12".
    const Json id = field(name + ".id");
    EXPECT_TRUE(id.is_number()) << name << " names no object";
    return "@" + id.dump();
}

std::vector<std::string> MixingFixture::names(const std::string& list) {
    std::vector<std::string> out;
    for (const Json& o : field(list))
        out.push_back(o.is_object() ? o["name"].get<std::string>() : o.get<std::string>());
    return out;
}

engine::Vec3 MixingFixture::position(const std::string& name) {
    const Json p = field(name + ".position");
    return {p[0].get<float>(), p[1].get<float>(), 0};
}

void MixingFixture::waitReady(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before stepping, so a scene that is already free costs no frame.
        if (!flag("stop") && field("selectedItem").is_null())
            return;
        step();
    }
    // FAIL returns from this function only; the calling step carries on with the failure recorded.
    FAIL() << "the scene stayed busy for " << maxFrames << " frames";
}

void MixingFixture::drag(const std::string& thing, const std::string& onto) {
    const Json answer = driver.drag(at(thing), at(onto), 24);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MixingFixture::put(const std::string& thing, const std::string& onto) {
    drag(thing, onto);
    waitReady();
}

void MixingFixture::flourAndSugar() {
    step(61);  // the sack and the shovel slide in
    waitReady();
    put("shovel", "flour");
    put("shovel", "bowl");
    put("spoon", "sugar");
    put("spoon", "bowl");
}

void MixingFixture::eggs() {
    // A dropped egg leaves the list, so index 0 names the next one each time round.
    while (flag("addEggs") && !field("eggs").empty())
        put("eggs[0]", "bowl");
}

void MixingFixture::cutOnce() {
    if (!flag("cutSlice"))
        put("knife", "butterSlices[0]");
    const engine::Vec3 knife = position("knife");
    // Aiming 0.3 below minY makes the last move pass the bottom of the range, which is what counts
    // as a cut. With the knife at 2 and minY at -1, the ten moves go down 0.33 each to -1.3.
    const float bottom = field("minY").get<float>() - 0.3f;
    down(at("knife"));
    for (int i = 1; i <= 10; ++i)
        moveTo(Json::array({knife.x, knife.y + (bottom - knife.y) * static_cast<float>(i) / 10}));
    up();
    waitReady();
}

void MixingFixture::butter() {
    put("milkPack", "bowl");
    while (flag("useKnife"))
        cutOnce();
    while (flag("addButter") && !field("butterSlicesR").empty())
        put("butterSlicesR[0]", "bowl");
}

void MixingFixture::lidAndFlavour() {
    ASSERT_TRUE(driver.tap(at("ingredientsLid[0]"))["ok"].get<bool>());
    waitReady();
    // Not put: stop stays set after the pour until a fruit plate has come, so waitReady would run
    // out of frames.
    drag("flavourBottle", "bowl");
    // The pour ends with the fruit buttons usable but touches still blocked.
    ASSERT_TRUE(driver.until("MixingScript.pourFlavour", false, 1200)["ok"].get<bool>());
}

void MixingFixture::chooseFruit(int fruit) {
    const Json answer = driver.click("#Fruit Button (" + std::to_string(fruit) + ")");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    waitReady();
}

void MixingFixture::pourFruit() {
    // The index field holds the fruit last chosen, so chooseFruit must come first.
    put("fruitPlate[" + std::to_string(field("index").get<int>()) + "]", "bowl");
}

void MixingFixture::placeMixer() {
    put("whiskMachine", "bowl");
}

void MixingFixture::mix(int frames) {
    const float minX = field("minX").get<float>(), maxX = field("maxX").get<float>();
    const float y = position("whiskMachine").y;
    down(at("whiskMachine"));
    for (int i = 0; i < frames; ++i) {
        // A to-and-fro sweep of 30 frames: i = 0 is at minX, i = 15 at maxX, and i = 29 almost
        // back.
        const float k = static_cast<float>(i % 30) / 30.0f;
        moveTo(Json::array({minX + (maxX - minX) * (k < 0.5f ? 2 * k : 2 - 2 * k), y}));
    }
    up();
}

void MixingFixture::playToTheEnd(int fruit) {
    flourAndSugar();
    eggs();
    butter();
    lidAndFlavour();
    chooseFruit(fruit);
    pourFruit();
    placeMixer();
    // Mixing needs 101 held frames, so 120 finishes it in one press.
    mix(120);
}

int MixingFixture::count(const Json& events, const std::string& kind, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["kind"] == kind && e["clip"] == clip;
    return n;
}

}  // namespace mixing_test
