// Fields that hold scene objects answer with the objects' descriptions (the
// very objects, even where names repeat), lists of them element by element;
// `until` compares numbers to float precision unless asked to be exact.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;

namespace object_answers_test {

// Reads the fixture's probe through `get` and `until` after the tests have set its fields
// directly. The helper unwraps a successful answer to its value. The first test tells two objects
// of one name apart by id and position, then destroys one. The second changes numbers by tiny
// amounts to find where a comparison stops matching.
Json get(Fixture& f, const std::string& path) {
    const Json a = f.driver.handle({{"cmd", "get"}, {"path", path}});
    EXPECT_EQ(a["ok"], true) << path << ": " << a.dump();
    return a["value"];
}

TEST(ObjectAnswers, AFieldHoldingObjectsAnswersTheirDescriptions) {
    Fixture f;
    engine::World& world = f.t->world();
    // A second "Friend", later in the scene: the field holds this one.
    engine::GameObject& twin = world.create("Friend");
    twin.localPosition = {4, 4, 0};
    f.probe->buddy = &twin;
    // Keeps the original Friend at index 0, puts its namesake at 1 and leaves 2 empty, so one list
    // covers both objects and the null case.
    f.probe->crowd = {f.probe->crowd[0], &twin, nullptr};

    const Json buddy = get(f, "AutomationProbe.buddy");
    ASSERT_TRUE(buddy.is_object()) << buddy.dump();
    EXPECT_EQ(buddy["id"], twin.id());
    EXPECT_EQ(buddy["position"], Json::parse("[4, 4, 0]"));
    // The first Friend stands at [-3, 0, 0]. Going back from the name to an object here would give
    // that position instead of the twin's.
    EXPECT_EQ(get(f, "AutomationProbe.buddy.position"), Json::parse("[4, 4, 0]"));

    const Json crowd = get(f, "AutomationProbe.crowd");
    ASSERT_EQ(crowd.size(), 3u) << crowd.dump();
    EXPECT_EQ(crowd[0]["position"], Json::parse("[-3, 0, 0]"));
    EXPECT_EQ(crowd[1]["id"], twin.id());
    EXPECT_EQ(crowd[2], nullptr) << "an empty entry stays empty";
    EXPECT_EQ(get(f, "AutomationProbe.crowd[1]")["id"], twin.id()) << "a path ending at an element";
    EXPECT_EQ(get(f, "AutomationProbe.crowd[1].position"), Json::parse("[4, 4, 0]"));
    // Only the original Friend has a child, so this also tells the two apart.
    EXPECT_EQ(get(f, "#Target.crowd[0]")["children"], Json::parse(R"(["Child"])"));

    world.destroy(&twin);
    // Runs a frame after the destroy, so the reads below see the state once it has been dealt
    // with.
    f.driver.step(1);
    EXPECT_EQ(get(f, "AutomationProbe.buddy"), nullptr) << "a destroyed object is no object";
    EXPECT_EQ(get(f, "AutomationProbe.crowd")[1], nullptr);
}

TEST(ObjectAnswers, UntilComparesNumbersToFloatPrecisionOrExactly) {
    Fixture f;
    f.probe->speed = 0.1f;
    // 0.1000001 is off by one part in a million and passes the default comparison, while 0.1001 is
    // off by one in a thousand and does not. With `exact`, 0.1 still matches a field holding 0.1f,
    // but 0.1000001 no longer does.
    const struct {
        Json equals;
        bool exact;
        bool met;
    } rows[] = {
        {0.1, false, true}, {0.1000001, false, true}, {0.1001, false, false},
        {0.1, true, true},  {0.1000001, true, false}, {Json::array({1, 2, 0}), true, true},
    };
    for (const auto& r : rows) {
        // Nothing changes these fields while the command waits, so a row that does not match runs
        // out of its two frames and is answered with ok false.
        Json c = {{"cmd", "until"},
                  {"path", r.equals.is_array() ? "AutomationProbe.spot" : "AutomationProbe.speed"},
                  {"equals", r.equals},
                  {"max_frames", 2}};
        // Left out rather than sent as false, so these rows also cover the default.
        if (r.exact)
            c["exact"] = true;
        EXPECT_EQ(f.driver.handle(c)["ok"], r.met) << c.dump();
    }
    // Only the second element is off, by about a millionth, so the result turns on that element
    // alone.
    f.probe->spot = {1, 2.000001f, 0};
    for (bool exact : {false, true}) {
        const Json c = {{"cmd", "until"},
                        {"path", "AutomationProbe.spot"},
                        {"equals", {1, 2, 0}},
                        {"max_frames", 2},
                        {"exact", exact}};
        EXPECT_EQ(f.driver.handle(c)["ok"], !exact) << "element by element: " << c.dump();
    }
}

}  // namespace object_answers_test
