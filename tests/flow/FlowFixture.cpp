/*
 * Gives the flow tests a headless game they steer through the automation driver: scenes go in as
 * JSON documents, clicks and commands play them, and values come back as JSON. Reads and presses
 * check the driver's "ok" and record a failure themselves, while the stepping helpers return a
 * bool for the calling test to judge.
 */
#include "tests/flow/FlowFixture.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "flow/SceneNames.h"

namespace flow_test {

Json fixtureScene(const std::string& file) {
    const std::string path = std::string(FROSTING_TEST_FIXTURES) + "/flow/" + file;
    std::ifstream in(path);
    if (!in) {
        // The failure is recorded without leaving the test, so the caller still needs a value and
        // gets an empty object.
        ADD_FAILURE() << "no fixture " << path;
        return Json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json fixtureScene(const std::string& file, const std::string& name) {
    Json doc = fixtureScene(file);
    doc["name"] = name;
    return doc;
}

FlowTest::FlowTest() : driver(game.engine()) {
    // Statics outlive scenes, so each test starts a fresh run by hand.
    driver.sceneNameForNumber = flow::sceneNameForNumber;
    // Log and sound queries answer with what came since the last query, so asking here drops
    // whatever start-up produced.
    driver.handle({{"cmd", "log"}});
    driver.handle({{"cmd", "sounds"}});
}

FlowTest::~FlowTest() {}

void FlowTest::addScene(const Json& doc) {
    engine().scenes().catalog().add(doc["name"].get<std::string>(), doc);
}

void FlowTest::openScene(const Json& doc) {
    game.loadScene(doc);
}

Json FlowTest::value(const std::string& path) {
    const Json answer = driver.get(path);
    EXPECT_TRUE(answer["ok"].get<bool>()) << path << ": " << answer.dump();
    return answer.value("value", Json());
}

std::string FlowTest::activeScene() {
    return engine().scenes().activeScene();
}

bool FlowTest::stepUntilScene(const std::string& name, int maxFrames) {
    // The name is checked before each step, so a scene that is already active costs no frame.
    for (int i = 0; i < maxFrames && activeScene() != name; ++i)
        game.step();
    return activeScene() == name;
}

bool FlowTest::stepUntil(const std::string& path, const Json& equals, int maxFrames) {
    return driver.until(path, equals, maxFrames)["ok"].get<bool>();
}

void FlowTest::press(const std::string& buttonPath) {
    const Json answer = driver.click(buttonPath);
    ASSERT_TRUE(answer["ok"].get<bool>()) << buttonPath << ": " << answer.dump();
}

Json FlowTest::sounds() {
    return driver.handle({{"cmd", "sounds"}})["events"];
}

Json FlowTest::ads(const Json& set) {
    Json command = {{"cmd", "ads"}};
    // Without a set the command only asks for the current state.
    if (!set.is_null())
        command["set"] = set;
    const Json answer = driver.handle(command);
    EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    return answer;
}

Json FlowTest::logLines() {
    return driver.handle({{"cmd", "log"}})["lines"];
}

}  // namespace flow_test
