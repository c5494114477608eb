/*
 * Starts a run with the wanted settings stored but no scene entered, then lets a test load scenes
 * and read back what the game did. A scene document can be read from the assets, changed in place
 * through the element search, and only then opened, or put in the catalog and visited by name. The
 * readers look at the live world, clock and settings, so their answers change as frames are
 * stepped.
 */
#include "tests/frontend/MenuFixture.h"

#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "frontend/MainMenuScript.h"
#include "frontend/RateUsScript.h"

namespace frontend_tests {

MenuRun::MenuRun(RunOptions options)
    : SceneFixture({.scene = "1. Main Menu Scene", .online = options.online, .enter = false}) {
    // Stored before any scene is opened, so scripts that read settings as they start already find
    // them.
    for (const auto& [key, value] : options.settings)
        t->settings().setInt(key, value);
}

Json MenuRun::menuScene() {
    std::ifstream in(testing_support::assetsDir() + "/scenes/main_menu.json");
    EXPECT_TRUE(in.good()) << "the main menu's scene file is missing from the assets";
    // With exceptions off, a broken file gives a discarded value instead of a throw.
    return Json::parse(in, nullptr, false);
}

Json& MenuRun::element(Json& doc, const std::string& name) {
    // Depth first: an element is tested before its children, and the first match wins when a name
    // occurs twice.
    std::function<Json*(Json&)> search = [&](Json& list) -> Json* {
        for (Json& e : list) {
            if (e.value("name", "") == name)
                return &e;
            if (e.contains("children"))
                if (Json* found = search(e["children"]))
                    return found;
        }
        return nullptr;
    };
    for (const char* section : {"objects", "ui"})
        if (doc.contains(section))
            if (Json* found = search(doc[section]))
                return *found;
    ADD_FAILURE() << "no element named " << name;
    // A reference must be returned even on failure, so failed lookups share this one null value.
    static Json none;
    return none;
}

void MenuRun::open(const Json& doc) {
    t.loadScene(doc);
}

void MenuRun::add(const Json& doc) {
    t->scenes().catalog().add(doc.at("name").get<std::string>(), doc);
}

void MenuRun::visit(const std::string& sceneName) {
    const Json answer = driver.load(sceneName);
    ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
}

// The scene is checked before each step and once after the last, so maxFrames 0 only looks at the
// current scene.
bool MenuRun::reaches(const std::string& sceneName, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (t->scenes().activeScene() == sceneName)
            return true;
        t.step();
    }
    return t->scenes().activeScene() == sceneName;
}

void MenuRun::finishIntro() {
    until("#PlayButton.interactable", true);
}

bool MenuRun::shown(const std::string& objectName) {
    return get("#" + objectName + ".activeSelf").get<bool>();
}

float MenuRun::volume(const std::string& objectName) {
    engine::GameObject* o = t->world().findByName(objectName);
    engine::AudioSource* source = o ? o->get<engine::AudioSource>() : nullptr;
    EXPECT_NE(source, nullptr) << objectName << " has no audio source";
    return source ? source->volume : -1;
}

int MenuRun::setting(const std::string& key, int absent) {
    const engine::Settings& s = t->settings();
    return s.hasKey(key) ? s.getInt(key) : absent;
}

bool MenuRun::hasSetting(const std::string& key) {
    return t->settings().hasKey(key);
}

float MenuRun::timeScale() {
    return t->time().timeScale;
}

}  // namespace frontend_tests
