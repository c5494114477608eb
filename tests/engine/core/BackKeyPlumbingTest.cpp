// What the engine gives the game's back key: a key that can be answered
// (swallowed until it is let go) and a UI element built from a content file
// of its own.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace back_key_plumbing_test {

TEST(SwallowedKey, ReadsAsUpUntilLetGoAndPressedAgain) {
    engine::Input in;
    auto frame = [&](std::optional<bool> down) {
        if (down)
            in.queueKey(engine::Key::Escape, *down);
        in.beginFrame();
    };
    frame(true);
    EXPECT_TRUE(in.keyPressed(engine::Key::Escape));
    in.swallowKey(engine::Key::Escape);
    EXPECT_FALSE(in.keyPressed(engine::Key::Escape));
    EXPECT_FALSE(in.keyHeld(engine::Key::Escape));
    frame(std::nullopt);
    EXPECT_FALSE(in.keyHeld(engine::Key::Escape)) << "still held, still answered";
    frame(false);
    frame(true);
    EXPECT_TRUE(in.keyPressed(engine::Key::Escape)) << "a new press is a new question";
    EXPECT_TRUE(in.keyHeld(engine::Key::Escape));
}

TEST(BuildUi, AContentFileBecomesALiveElementAndAMissingOneNothing) {
    testing_support::TestEngine t;
    t.loadScene({{"name", "Plain"}, {"objects", nlohmann::json::array()}});
    engine::GameObject* popUp =
        engine::SceneLoader::buildUi(t.engine(), "prefabs/back_to_menu.json");
    ASSERT_NE(popUp, nullptr);
    EXPECT_NE(popUp->get<engine::RectTransform>(), nullptr);
    EXPECT_TRUE(popUp->activeInHierarchy());
    EXPECT_EQ(engine::SceneLoader::buildUi(t.engine(), "prefabs/no_such_thing.json"), nullptr);
}

}  // namespace back_key_plumbing_test
