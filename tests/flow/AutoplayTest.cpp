// [Autoplay] The round of --autoplay over two stand-in scenes: each scene's
// player presses its next button, the loading screen's player waits for
// the bar, and the round ends back at the main menu with a picture of every
// finished scene.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/automation/Autoplay.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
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
/// A controller whose player waits for something that never happens.
class WaitingStandIn : public engine::Behaviour {
  public:
    static void bind(engine::Binder<WaitingStandIn>&) {}
};

/// The scenes in which the waiting player asked whether its wait was over.
std::vector<std::string>& waitAskedIn() {
    // The list is a function-local static shared by every test in the process, so a test that
    // reads it must empty it first.
    static std::vector<std::string> scenes;
    return scenes;
}

// The condition never holds, so `over` can be true only if stepUntil reports it for a reason of
// its own. fail is called only when `over` is false, and the next button is pressed only when the
// left side comes out true.
bool waitInVain(flow::autoplay::PlayContext& play) {
    engine::Engine& e = play.engine();
    const bool over = play.stepUntil(
        [&] {
            // The scene is noted on each call, so a wait that went on after a scene change would
            // leave the other scene's name in the list.
            waitAskedIn().push_back(e.scenes().activeScene());
            return false;
        },
        20);
    return (over || play.fail("the wait was in vain")) && play.pressNextButton();
}

// Builds a scene from the shared play_scene.json and adds an object carrying the given controller
// class. nextScene counts from 0 while the scene names count from 1: 11 leads to "12. Final Scene"
// and 0 to "1. Main Menu Scene".
Json standInScene(const std::string& name, int nextScene, const char* controller) {
    Json doc = fixtureScene("play_scene.json", name);
    // Reached by position: the first behaviour of the first ui entry has to be the one that takes
    // sceneNumber, so reordering the fixture file breaks every test here.
    doc["ui"][0]["behaviours"][0]["fields"]["sceneNumber"] = nextScene;
    doc["objects"].push_back({{"name", "Controller"}, {"behaviours", {{{"class", controller}}}}});
    return doc;
}

class AutoplayTest : public FlowTest {
  protected:
    AutoplayTest() {
        // The registries outlive a single test, so a static initialiser fills them once, when the
        // first fixture is built. Players are keyed by the controller's class name.
        // UnplayedStandIn gets a class entry but no player, which the test of a scene without one
        // relies on.
        static const bool registered = [] {
            engine::BehaviourRegistry::instance().add<AutoplayStandIn>("AutoplayStandIn");
            engine::BehaviourRegistry::instance().add<UnplayedStandIn>("UnplayedStandIn");
            engine::BehaviourRegistry::instance().add<WaitingStandIn>("WaitingStandIn");
            flow::autoplay::registerScenePlayer("WaitingStandIn", waitInVain);
            flow::autoplay::registerScenePlayer("AutoplayStandIn",
                                                [](auto& play) { return play.pressNextButton(); });
            return true;
        }();
        (void)registered;
        // The process id keeps test processes running side by side out of each other's pictures.
        // The folder is removed before the test as well, in case an earlier process with the same
        // id left one.
        pictures = std::filesystem::temp_directory_path() /
                   ("frosting-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pictures);
    }
    ~AutoplayTest() override { std::filesystem::remove_all(pictures); }

    std::filesystem::path pictures;
};

// The route is menu, loading, final scene, loading, menu. That makes four finished scenes and four
// pictures, numbered in the order of play.
TEST_F(AutoplayTest, PlaysFromTheMainMenuToTheFinalSceneAndBackWithAPictureOfEachScene) {
    addScene(standInScene("12. Final Scene", 0, "AutoplayStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    EXPECT_EQ(flow::runAutoplay(engine(), pictures.string()), 0);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
    for (const char* file : {"01-1-main-menu-scene.png", "02-loadingscene.png",
                             "03-12-final-scene.png", "04-loadingscene.png"})
        EXPECT_TRUE(std::filesystem::exists(pictures / file)) << file;
    // Coming back to the menu ends the round, so the menu is not pictured a second time.
    EXPECT_FALSE(std::filesystem::exists(pictures / "05-1-main-menu-scene.png"));
}

TEST_F(AutoplayTest, StopsWithAnErrorAtASceneThatHasNoPlayer) {
    addScene(standInScene("12. Final Scene", 0, "UnplayedStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    // This answer is thrown away; only the lines returned after the round are searched.
    logLines();
    EXPECT_EQ(flow::runAutoplay(engine(), ""), 1);
    EXPECT_EQ(activeScene(), "12. Final Scene");
    bool reported = false;
    // One line must both be an error and name the scene; either alone is not enough.
    for (const Json& line : logLines())
        reported |= line["level"] == "error" &&
                    line["text"].get<std::string>().find("12. Final Scene") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(AutoplayTest, APlayerWhoseSceneIsLeftUnderItGivesUpToTheNextScenesPlayer) {
    addScene(standInScene("12. Final Scene", 0, "AutoplayStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "WaitingStandIn"));
    // The menu is already on its way out when the round starts, so the waiting player loses its
    // scene in the middle of its wait.
    press("#Next");  // a child's press, before the player begins
    waitAskedIn().clear();
    logLines();
    EXPECT_EQ(flow::runAutoplay(engine(), ""), 0) << "the round goes on and completes";
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(waitAskedIn().empty());
    for (const std::string& scene : waitAskedIn())
        EXPECT_EQ(scene, "1. Main Menu Scene") << "the wait is not asked about in another scene";
    bool handedOver = false;
    for (const Json& line : logLines())
        handedOver |=
            line["text"].get<std::string>().find("was left under its player") != std::string::npos;
    EXPECT_TRUE(handedOver);
}

TEST_F(AutoplayTest, StopsWhenAScenesNextButtonNeverShows) {
    Json menu = standInScene("1. Main Menu Scene", 11, "AutoplayStandIn");
    // The entry switched off is the one whose behaviour holds sceneNumber. No final scene is
    // added, because the round must not get past the menu.
    menu["ui"][0]["active"] = false;
    openScene(menu);
    EXPECT_EQ(flow::runAutoplay(engine(), ""), 1);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
}

TEST_F(AutoplayTest, TheEnginesHooksFinishOneSceneOrTheWholeRound) {
    const engine::automation::AutoplayHooks& hooks = engine::automation::autoplayHooks();
    // An assert, because calling an unset hook further down would break the test run instead of
    // failing one test.
    ASSERT_TRUE(hooks.playGame && hooks.finishScene);
    addScene(standInScene("12. Final Scene", 0, "AutoplayStandIn"));
    openScene(standInScene("1. Main Menu Scene", 11, "AutoplayStandIn"));
    std::string why;
    // Finishing one scene stops as soon as the menu has given way to the loading screen. The whole
    // round is then started from there, which shows that it need not begin at the menu.
    EXPECT_TRUE(hooks.finishScene(driver, &why)) << why;
    EXPECT_EQ(activeScene(), "LoadingScene");
    EXPECT_EQ(hooks.playGame(driver, {}), 0);
    EXPECT_EQ(activeScene(), "1. Main Menu Scene");
}

}  // namespace
}  // namespace flow_test
