// A run of the game for the front end's tests: the scene fixture (a fresh
// run, as after installing the game) with stored settings, and the main-menu
// scene as the game ships it or a changed copy of it.
#pragma once

#include <map>
#include <string>

#include "tests/support/SceneFixture.h"

namespace frontend_tests {

using Json = nlohmann::json;

struct RunOptions {
    bool online = true;
    /// Settings stored before the game starts (an earlier run's choices).
    std::map<std::string, int> settings;
};

class MenuRun : public testing_support::SceneFixture {
  public:
    explicit MenuRun(RunOptions options = {});

    /// The shipped main-menu scene document.
    static Json menuScene();
    /// A scene element (object or UI element) of a document, by name, anywhere in it.
    static Json& element(Json& doc, const std::string& name);

    /// Loads the menu (or a changed copy of it) as the first scene of the run.
    void open(const Json& doc = menuScene());
    /// Loads another scene the way the game does, through the scene manager.
    void visit(const std::string& sceneName);
    /// Adds a scene to the catalog without loading it.
    void add(const Json& doc);

    /// Runs frames until the path reads `value`; fails the test when it never does.
    void until(const std::string& path, const Json& value, int maxFrames = 600) {
        SceneFixture::until(path, value, maxFrames);
    }
    /// Runs frames until the scene is the active one; false when it never is.
    bool reaches(const std::string& sceneName, int maxFrames);
    /// Runs the intro to its end, until the play button can be pressed.
    void finishIntro();

    Json get(const std::string& path) { return value(path); }
    /// The object's own active flag (a parent may still hide it).
    bool shown(const std::string& objectName);
    float volume(const std::string& objectName);
    int setting(const std::string& key, int absent = -99);
    bool hasSetting(const std::string& key);
    float timeScale();
    /// Presses a UI button (by name) as the player does; fails the test when it cannot be pressed.
    void click(const std::string& buttonName) { SceneFixture::click("#" + buttonName); }
};

}  // namespace frontend_tests
