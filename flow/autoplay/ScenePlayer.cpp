/*
 * Plays scenes through the automation driver and keeps the table of players by controller class. A
 * PlayContext sends each move to the driver and passes the answer through `ran`, which turns a
 * refusal or a change of scene into false. Waiting is built on stepUntil, which runs frames until
 * a condition holds, the scene is left or real time runs out. The first failure reason is kept
 * until it is cleared. registerScenePlayer wraps each player so that a scene left under it counts
 * as finished, which is why moves may answer false without a reason.
 */
#include "flow/autoplay/ScenePlayer.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/GoToNextSceneScript.h"
#include "flow/autoplay/PathDrag.h"

namespace flow::autoplay {
namespace {

// Created on first use, so registration does not depend on the order in which static objects are
// built. Map nodes stay put when others are added, so the pointers scenePlayer hands out survive
// later registrations.
std::map<std::string, ScenePlayer>& players() {
    static std::map<std::string, ScenePlayer> table;
    return table;
}

/// "3. Shopping Scene" -> "3-shopping-scene", safe in any file system.
std::string fileSlug(const std::string& sceneName) {
    // A run of other characters becomes one dash, and none is put at the start: after "3", the "."
    // adds a dash and the space that follows adds nothing.
    std::string out;
    for (char c : sceneName) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    // A name that ends in punctuation would otherwise leave a dash before the file extension.
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out.empty() ? "scene" : out;
}

/// The shown next button of the scene that requests `sceneNumber` (any when < 0).
engine::GameObject* findNextButton(engine::Engine& engine, int sceneNumber) {
    // Takes the first match in the world's object order; templates, objects about to be destroyed
    // and hidden ones are passed over because a touch could not use them.
    for (engine::GameObject* o : engine.world().objects()) {
        if (o->isTemplate || o->pendingDestroy() || !o->activeInHierarchy())
            continue;
        const engine::Button* button = o->get<engine::Button>();
        const GoToNextSceneScript* next = o->get<GoToNextSceneScript>();
        if (!button || !next || !button->interactable)
            continue;
        if (sceneNumber < 0 || next->sceneNumber == sceneNumber)
            return o;
    }
    return nullptr;
}

}  // namespace

PlayContext::PlayContext(engine::Engine& engine, engine::automation::Driver& driver,
                         std::string screenshotDir)
    : engine_(engine), driver_(driver), screenshotDir_(std::move(screenshotDir)) {
    beginScene();
}

// Stores the count of completed loads as the mark that sceneLeft compares against. It has to be
// called again for each new scene played with the same context, or every later move answers false.
void PlayContext::beginScene() {
    sceneLoads_ = engine_.scenes().loadsCompleted();
}

bool PlayContext::sceneLeft() const {
    return engine_.scenes().loadsCompleted() != sceneLoads_;
}

// False has two meanings here: a refused command records its reason through `fail`, while an
// accepted one after which the scene has changed records nothing. Callers stop in both cases, and
// the wrapper made by registerScenePlayer tells them apart with sceneLeft.
bool PlayContext::ran(const Json& answer) {
    if (!answer.value("ok", false))
        return fail(answer.value("error", std::string("the driver refused a command")));
    return !sceneLeft();
}

bool PlayContext::tap(const Json& at) {
    waitUntilOnScreen(at);
    return ran(driver_.tap(at));
}

bool PlayContext::drag(const Json& from, const Json& to, int frames) {
    waitUntilOnScreen(from);
    return ran(driver_.drag(from, to, frames));
}

// Positions given as numbers or as a screen object are not waited for, since just a path can name
// something that moves.
void PlayContext::waitUntilOnScreen(const Json& at) {
    if (!at.is_string())
        return;
    const engine::Camera& camera = engine_.camera();
    auto onScreen = [&] {
        Json p;
        try {
            p = driver_.value(at.get<std::string>() + ".screen");
        } catch (const std::exception&) {
            return true;  // no object there: the press itself says so
        }
        // A target without a readable screen position ends the wait at once rather than using up
        // the whole limit.
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            return true;
        const double x = p[0].get<double>(), y = p[1].get<double>();
        // The right and bottom edges are outside: on a screen 100 wide, x = 99.5 counts as visible
        // and x = 100 does not.
        return x >= 0 && y >= 0 && x < camera.screenWidth() && y < camera.screenHeight();
    };
    stepUntil(onScreen, kOnScreenWaitSeconds);
}

bool PlayContext::dragAlong(const std::vector<engine::Vec2>& path, int framesPerLeg, bool release) {
    return ran(autoplay::dragAlong(driver_, path, framesPerLeg, release));
}

bool PlayContext::click(const std::string& buttonPath) {
    return ran(driver_.click(buttonPath));
}

bool PlayContext::step(int frames) {
    return ran(driver_.step(frames));
}

// Measures against a deadline instead of counting frames, so the last frame may run past it; zero
// seconds runs no frame at all.
bool PlayContext::waitSeconds(double seconds) {
    const double until = engine_.time().realTime + seconds;
    while (engine_.time().realTime < until)
        if (!step())
            return false;
    return true;
}

// The order of the tests matters: the scene check guards `done`, and `done` is asked before the
// deadline, so a condition met by the very last frame still counts. With maxSeconds 0, `done` is
// asked once and no frame runs.
bool PlayContext::stepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double until = engine_.time().realTime + maxSeconds;
    for (;;) {
        // Asked in another scene, `done` could reach objects that went with the last one.
        if (sceneLeft())
            return false;
        if (done())
            return true;
        if (engine_.time().realTime >= until)
            return false;
        if (!step())
            return false;
    }
}

// Compares JSON values exactly: 1 matches 1.0 but 0.999 does not. `last` holds the latest reading
// so that the failure message can show how far the value got.
bool PlayContext::waitFor(const std::string& path, const Json& equals, double maxSeconds) {
    Json last;
    if (stepUntil([&] { return (last = value(path)) == equals; }, maxSeconds))
        return true;
    return fail(path + " did not become " + equals.dump() + " within " +
                std::to_string(static_cast<int>(maxSeconds)) + " s (it reads " + last.dump() + ")");
}

// Null stands for a refused read, so a caller cannot tell a missing path from one whose value is
// null.
Json PlayContext::value(const std::string& path) {
    const Json answer = driver_.get(path);
    return answer.value("ok", false) ? answer["value"] : Json();
}

bool PlayContext::pressNextButton(int sceneNumber, double maxSeconds) {
    engine::GameObject* button = nullptr;
    // The button is looked up afresh before each frame, so no object pointer is held from one
    // frame to the next while waiting.
    if (!stepUntil([&] { return (button = findNextButton(engine_, sceneNumber)) != nullptr; },
                   maxSeconds)) {
        std::string why = "no next button";
        if (sceneNumber >= 0)
            why += " to scene " + std::to_string(sceneNumber);
        why += " showed within " + std::to_string(static_cast<int>(maxSeconds)) + " s";
        // If stepUntil stopped on a refused frame, `fail` keeps that earlier reason; if the scene
        // was left, the registered wrapper clears this one.
        return fail(why);
    }
    saveScenePicture();
    // Presses by id, so the object found above is the one clicked even when others share its name.
    return click("@" + std::to_string(button->id()));
}

void PlayContext::saveScenePicture() {
    if (screenshotDir_.empty())
        return;
    std::error_code ec;
    // With an error code nothing is thrown; a folder that cannot be made shows up as a refused
    // screenshot below.
    std::filesystem::create_directories(screenshotDir_, ec);
    char number[16];
    // Counts from 1 across the whole run, so files sort in playing order and a scene visited twice
    // keeps both pictures: "01-3-shopping-scene.png".
    std::snprintf(number, sizeof number, "%02d-", ++pictures_);
    const std::string file = (std::filesystem::path(screenshotDir_) /
                              (number + fileSlug(engine_.scenes().activeScene()) + ".png"))
                                 .string();
    // A picture that cannot be saved is reported, but the round goes on.
    const Json answer = driver_.handle({{"cmd", "screenshot"}, {"file", file}});
    if (!answer.value("ok", false))
        engine::log::error("autoplay: " + answer.value("error", "cannot save " + file));
}

// Keeps the first reason, since later failures tend to follow from it; clearFailure makes room for
// a new one.
bool PlayContext::fail(const std::string& why) {
    if (failure_.empty())
        failure_ = why;
    return false;
}

// Stores a wrapper rather than the player itself; registering the same class again replaces the
// earlier entry. A false answer passes through just when the scene is still the one being played.
void registerScenePlayer(const std::string& controllerClass, ScenePlayer player) {
    players()[controllerClass] = [controllerClass, player = std::move(player)](PlayContext& play) {
        if (player(play))
            return true;
        if (!play.sceneLeft())
            return false;
        // Something already under way (a press before the player began, the
        // back key's "yes") led out of the scene: it is not the player's any more.
        engine::log::info("autoplay: the scene of " + controllerClass +
                          " was left under its player; the next scene's player takes over");
        // Otherwise the old reason would block the next scene's, because `fail` does not
        // overwrite.
        play.clearFailure();
        return true;
    };
}

const ScenePlayer* scenePlayer(const std::string& controllerClass) {
    auto it = players().find(controllerClass);
    return it == players().end() ? nullptr : &it->second;
}

// The names come out in sorted order, as the map keeps them.
std::vector<std::string> scenePlayerClasses() {
    std::vector<std::string> out;
    for (auto& [name, player] : players())
        out.push_back(name);
    return out;
}

// Both "Chef" and {"name": "Chef"} give "#Chef", a path that the moves of PlayContext accept.
std::string objectPath(const Json& objectOrName) {
    if (objectOrName.is_string())
        return "#" + objectOrName.get<std::string>();
    if (objectOrName.is_object() && objectOrName.contains("name") &&
        objectOrName["name"].is_string())
        return "#" + objectOrName["name"].get<std::string>();
    return "";
}

}  // namespace flow::autoplay
