// A particle effect's start colour reads through a path once it is set.
#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEngine.h"

namespace {

// Loads a scene with a single particle object and reads its start colour through the driver before
// and after the component is given one. Before that the path must answer null rather than fail.
// The components used are exact in binary, so the comparison needs no tolerance.
TEST(AutomationPaths, AParticleEffectShowsTheStartColourSetOnIt) {
    testing_support::TestEngine t;
    t.loadScene(nlohmann::json::parse(R"({"name": "Particle colour", "objects": [
        {"name": "Stream", "particles": "effects/sparkle"}]})"));
    engine::automation::Driver driver(t.engine());
    EXPECT_TRUE(driver.value("#Stream.startColor").is_null());
    engine::GameObject* stream = t->world().findByName("Stream");
    ASSERT_NE(stream, nullptr);
    stream->get<engine::ParticleSystem>()->setStartColor({0.5f, 0.25f, 1, 1});
    EXPECT_EQ(driver.value("#Stream.startColor"), nlohmann::json::parse("[0.5, 0.25, 1.0, 1.0]"));
}

}  // namespace
