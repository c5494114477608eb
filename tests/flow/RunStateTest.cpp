/*
 * Checks that the values which last for a whole run can be reached by class name and live in the
 * one RunState. Each table row is written through the driver, read back both through the driver
 * and straight from the struct, and then cleared by resetRunState.
 */
#include "flow/RunState.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace {

using Json = nlohmann::json;

struct NamedValue {
    std::string path;  ///< the name outside scripts use
    Json value;        ///< a value unlike a fresh run's
    std::function<Json()> inRunState;
};

std::vector<NamedValue> namedValues() {
    // The lambdas keep a reference to the run state, not a copy, so they see what the driver
    // writes after this table is built.
    flow::RunState& r = flow::runState();
    return {
        {"DressingScript.hatNum", 2, [&r] { return Json(r.dressUp.hatNum); }},
        {"DressingScript.shirtNum", 1, [&r] { return Json(r.dressUp.shirtNum); }},
        {"DressingScript.apronNum", 3, [&r] { return Json(r.dressUp.apronNum); }},
        {"DressingScript.shoesNum", 0, [&r] { return Json(r.dressUp.shoesNum); }},
        {"FlavourSelection.choice", 3, [&r] { return Json(r.flavourChoice); }},
        {"GameManager.showAds", true, [&r] { return Json(r.flags.showAds); }},
        {"GameManager.rateUsActive", true, [&r] { return Json(r.flags.rateUsActive); }},
        {"GameManager.showPopUp", false, [&r] { return Json(r.flags.showPopUp); }},
        {"GameManager.isBannerHide", true, [&r] { return Json(r.flags.isBannerHide); }},
        {"LoadingScene.SceneNumber", 4, [&r] { return Json(r.pendingScene); }},
        {"CamraController.pressFront", true, [&r] { return Json(r.scenes.pressFront); }},
        {"RateUsScript.iterationCounter", 2, [&r] { return Json(r.frontEnd.rateUsCounter); }},
    };
}

TEST(RunState, EveryRunLongValueIsSetByItsClassNameAndLandsInTheRunState) {
    testing_support::TestEngine t;
    // The scene brings no objects, so the paths have to resolve without it supplying an instance
    // of the class they name.
    t.loadScene({{"name", "Anywhere"}, {"objects", Json::array()}});
    engine::automation::Driver driver(t.engine());
    for (const NamedValue& v : namedValues()) {
        SCOPED_TRACE(v.path);
        // Read before the write, because the last check compares the value after the reset with
        // it.
        const Json fresh = driver.value(v.path);
        const Json answer = driver.set(v.path, v.value);
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        EXPECT_EQ(driver.value(v.path), v.value);
        EXPECT_EQ(v.inRunState(), v.value);
        flow::resetRunState();
        EXPECT_EQ(driver.value(v.path), fresh) << "one reset starts a fresh run";
    }
}

}  // namespace
