// Every play scene's fader is fully closed by the time the loading screen
// replaces the scene, so a child never sees a scene jump away.
#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "engine/scene/SceneManager.h"
#include "flow/SceneNames.h"
#include "tests/support/TestEngine.h"

namespace fader_content_test {

TEST(FaderContent, EveryPlaySceneClosesItsFaderBeforeItIsReplaced) {
    testing_support::TestEngine t;
    engine::automation::Driver driver(t.engine());
    int checked = 0;
    for (const std::string& name : t->scenes().catalog().names()) {
        if (name == "LoadingScene" || name == "Engine Test Scene")
            continue;
        std::string error;
        ASSERT_TRUE(t->scenes().loadNow(t.engine(), name, &error)) << error;
        t.step(1);
        const auto speed = driver.value("ScreenFader.FadingSpeed").get<float>();
        // The next button waits `FadingSpeed` real seconds once the fader
        // starts closing, and closing takes 1 / `FadingSpeed` seconds.
        EXPECT_GE(speed * speed, 1.0f) << name << ": FadingSpeed " << speed;
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

}  // namespace fader_content_test
