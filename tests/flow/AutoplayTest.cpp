// [Autoplay] The round of --autoplay over two stand-in scenes: each scene's
// player presses its next button, the loading screen's player waits for
// the bar, and the round ends back at the main menu with a picture of every
// finished scene.
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/automation/Autoplay.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "flow/autoplay/Autoplay.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

/// Stands in for a scene controller: the fixture scenes carry it.
class AutoplayStandIn : public engine::Behaviour {
  public:
    static void bind(engine::Binder<AutoplayStandIn>&) {}
};
/// A controller whose scene nobody knows how to play.
class UnplayedStandIn : public engine::Behaviour {
  public:
    static void bind(engine::Binder<UnplayedStandIn>&) {}
};

Json standInScene(const std::string& name, int nextScene, const char* controller) {
    Json doc = fixtureScene("play_scene.json", name);
    doc["ui"][0]["behaviours"][0]["fields"]["sceneNumber"] = nextScene;
    doc["objects"].push_back({{"name", "Controller"}, {"behaviours", {{{"class", controller}}}}});
    return doc;
}

class AutoplayTest : public FlowTest {
  protected:
    AutoplayTest() {
        static const bool registered = [] {
            engine::BehaviourRegistry::instance().add<AutoplayStandIn>("AutoplayStandIn");
            engine::BehaviourRegistry::instance().add<UnplayedStandIn>("UnplayedStandIn");
            flow::autoplay::registerScenePlayer("AutoplayStandIn",
                                                [](auto& play) { return play.pressNextButton(); });
            return true;
        }();
        (void)registered;
        pictures = std::filesystem::temp_directory_path() /
                   ("frosting-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pictures);
    }
    ~AutoplayTest() override { std::filesystem::remove_all(pictures); }

    std::filesystem::path pictures;
};

TEST_F(AutoplayTest, PlaysFromTheMainMenuToTheFinalSceneAndBackWithAPictureOfEachScene) {
    addScene(standInScene("12. Final Scene", 0, "AutoplayStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    EXPECT_EQ(flow::runAutoplay(engine(), pictures.string()), 0);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
    for (const char* file : {"01-1-main-menu-scene.png", "02-loadingscene.png",
                             "03-12-final-scene.png", "04-loadingscene.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / file)) << file;
    EXPECT_FALSE(std::filesystem::exists(pictures / "05-1-main-menu-scene.png"));
}

TEST_F(AutoplayTest, StopsWithAnErrorAtASceneThatHasNoPlayer) {
    addScene(standInScene("12. Final Scene", 0, "UnplayedStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    logLines();
    EXPECT_EQ(flow::runAutoplay(engine(), ""), 1);
    EXPECT_EQ(activeScene(), "12. Final Scene");
    bool reported = false;
    for (const Json& line : logLines())
        reported |= line["level"] == "error" &&
                    line["text"].get<std::string>().find("12. Final Scene") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(AutoplayTest, StopsWhenAScenesNextButtonNeverShows) {
    Json menu = standInScene("1. Main Menu Scene", 11, "AutoplayStandIn");
    menu["ui"][0]["active"] = false;
    openScene(menu);
    EXPECT_EQ(flow::runAutoplay(engine(), ""), 1);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
}

TEST_F(AutoplayTest, TheEnginesHooksFinishOneSceneOrTheWholeRound) {
    const engine::automation::AutoplayHooks& hooks = engine::automation::autoplayHooks();
    ASSERT_TRUE(hooks.playGame && hooks.finishScene);
    addScene(standInScene("12. Final Scene", 0, "AutoplayStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    std::string why;
    EXPECT_TRUE(hooks.finishScene(driver, &why)) << why;
    EXPECT_EQ(activeScene(), "LoadingScene");
    EXPECT_EQ(hooks.playGame(driver, {}), 0);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
}

}  // namespace
}  // namespace flow_test
