/*
 * Serves the automation protocol: handle takes one JSON command, finds its function by name among
 * the built-in commands or the extensions, and returns a JSON answer that carries "ok". Commands
 * read their arguments through the small helpers at the top, which throw CommandError to refuse;
 * handle turns that into a failure answer. Whatever needs game time goes through runFrame, one
 * engine frame at a time, and pointer commands queue their input before the frame that should see
 * it. The typed calls at the end build the same JSON and go through handle, so they meet the same
 * checks.
 */
#include "engine/automation/Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Describe.h"
#include "engine/automation/Paths.h"
#include "engine/automation/Targets.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace engine::automation {
namespace {

/// A command refused before it changed anything.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Leaves the command by an exception that handle turns into {"ok": false, "error": why}. As it
// does not return, callers may use a checked value right after the test.
[[noreturn]] void refuse(const std::string& why) {
    throw CommandError(why);
}

// Bounds on the frames a single command may run, so a typo cannot hang a script.
constexpr long long kMaxFrames = 10'000'000;
// Ten seconds of game time at 60 frames a second.
constexpr int kDefaultUntilFrames = 600;
constexpr int kMaxLoadFrames = 600;

// Accepts 5 and 5.0 alike, but not 5.5, "5" or true. The limit of 9e15 lies just under 2^53, up to
// which a double holds whole numbers exactly, and keeps the cast in range.
std::optional<long long> wholeNumber(const Json& j) {
    if (j.is_number_integer())
        return j.get<long long>();
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9e15)
            return static_cast<long long>(d);
    }
    return std::nullopt;
}

// The pointer leads into args and lasts no longer than it. An argument given as null counts as
// present, so it reaches the type checks instead of the fallback.
const Json* arg(const Json& args, const char* name) {
    auto it = args.find(name);
    return it == args.end() ? nullptr : &*it;
}

const Json& required(const Json& args, const char* name) {
    const Json* j = arg(args, name);
    if (!j)
        refuse(std::string("missing argument '") + name + "'");
    return *j;
}

// Passing nullopt as the fallback makes the argument required. Both bounds are inclusive, and the
// fallback is returned without being checked against them.
long long integerArg(const Json& args, const char* name, std::optional<long long> fallback,
                     long long min, long long max = kMaxFrames) {
    const Json* j = arg(args, name);
    if (!j) {
        if (!fallback)
            refuse(std::string("missing argument '") + name + "'");
        return *fallback;
    }
    auto n = wholeNumber(*j);
    if (!n)
        refuse(std::string("argument '") + name + "' must be a whole number, not " + j->dump());
    if (*n < min || *n > max)
        refuse(std::string("argument '") + name + "' must be from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not " + std::to_string(*n));
    return *n;
}

// Strict about type: 0, 1 and "true" are refused instead of being converted.
bool boolArg(const Json& args, const char* name, std::optional<bool> fallback) {
    const Json* j = arg(args, name);
    if (!j) {
        if (!fallback)
            refuse(std::string("missing argument '") + name + "'");
        return *fallback;
    }
    if (!j->is_boolean())
        refuse(std::string("argument '") + name + "' must be true or false, not " + j->dump());
    return j->get<bool>();
}

std::string stringArg(const Json& args, const char* name) {
    const Json& j = required(args, name);
    if (!j.is_string())
        refuse(std::string("argument '") + name + "' must be a string, not " + j.dump());
    return j.get<std::string>();
}

// The throwing form of resolvePath, for commands that need the target to exist now; cmdUntil calls
// resolvePath itself because there a missing object may still appear.
PathTarget resolved(Engine& engine, const std::string& path) {
    std::string why;
    auto t = resolvePath(engine, path, &why);
    if (!t)
        refuse(why);
    return *t;
}

/// JSON equality where numbers compare as numbers: to float precision (field
/// values are floats: within 1e-6 of the larger of 1 and the two sizes), or
/// exactly when asked.
bool sameValue(const Json& a, const Json& b, bool exact = false) {
    // Numbers come first so that the integer 1 equals 1.0. The tolerance grows with size: 100 and
    // 100.00005 are equal (0.00005 against 0.0001), while 1 and 1.00005 are not (0.00005 against
    // about 0.000001).
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x == y ||
               (!exact && std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)}));
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        // Elements are compared with the same tolerance, so a position such as [x, y] matches as
        // its numbers do.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i], exact))
                return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        // With equal sizes, finding each key of one in the other proves that the key sets are the
        // same.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameValue(it.value(), b[it.key()], exact))
                return false;
        return true;
    }
    return a == b;
}

// Written as position and size, unlike rectJson, which writes two corners.
Json screenRectJson(const ScreenRect& r) {
    return Json::array({tidy(r.x), tidy(r.y), tidy(r.w), tidy(r.h)});
}

Json rectJson(const Rect& r) {
    return Json::array({tidy(r.minX), tidy(r.minY), tidy(r.maxX), tidy(r.maxY)});
}

// The answer of cmdAds when there is no handler, or when the handler returns null.
Json emptyAdsRecord() {
    return {{"initializeCalls", 0},
            {"initialized", false},
            {"banner", {{"exists", false}, {"visible", false}}},
            {"interstitialShows", 0},
            {"rewardedShows", 0},
            {"requests", Json::array()}};
}

}  // namespace

Driver::Driver(Engine& engine) : engine_(engine) {}

// Shared by all drivers and used by those whose own adsHandler is empty. As a function-local
// static it is built on first use, so code that runs before main can already set it.
std::function<Json(const Json& set)>& Driver::defaultAdsHandler() {
    static std::function<Json(const Json& set)> handler;
    return handler;
}

// Callers get the table itself and add to it. Built-in commands are looked up first, so an
// extension under one of their names does not run.
std::map<std::string, Driver::Extension>& Driver::extensions() {
    static std::map<std::string, Extension> table;
    return table;
}

const std::map<std::string, Driver::Command>& Driver::commands() {
    static const std::map<std::string, Command> table = {
        {"state", &Driver::cmdState},       {"step", &Driver::cmdStep},
        {"until", &Driver::cmdUntil},       {"get", &Driver::cmdGet},
        {"set", &Driver::cmdSet},           {"find", &Driver::cmdFind},
        {"buttons", &Driver::cmdButtons},   {"pointer", &Driver::cmdPointer},
        {"tap", &Driver::cmdTap},           {"drag", &Driver::cmdDrag},
        {"click", &Driver::cmdClick},       {"key", &Driver::cmdKey},
        {"load", &Driver::cmdLoad},         {"online", &Driver::cmdOnline},
        {"seed", &Driver::cmdSeed},         {"log", &Driver::cmdLog},
        {"sounds", &Driver::cmdSounds},     {"urls", &Driver::cmdUrls},
        {"settings", &Driver::cmdSettings}, {"screenshot", &Driver::cmdScreenshot},
        {"ads", &Driver::cmdAds},           {"quit", &Driver::cmdQuit},
        {"resize", &Driver::cmdResize},
    };
    return table;
}

Json Driver::handle(const Json& command) {
    auto failure = [](const std::string& why) { return Json{{"ok", false}, {"error", why}}; };
    if (!command.is_object())
        return failure("a command is a JSON object {\"cmd\": ...}");
    // "command" is an accepted second spelling, read only when "cmd" is absent.
    const Json* name = arg(command, "cmd");
    if (!name)
        name = arg(command, "command");
    if (!name)
        return failure("missing argument 'cmd' (the command's name)");
    if (!name->is_string())
        return failure("argument 'cmd' must be a string, not " + name->dump());
    const auto& table = commands();
    auto it = table.find(name->get<std::string>());
    auto extension = extensions().find(name->get<std::string>());
    if (it == table.end() && extension == extensions().end())
        return failure("unknown command '" + name->get<std::string>() + "'");
    try {
        Json answer;
        if (it != table.end()) {
            answer = (this->*(it->second))(command);
        } else {
            try {
                // An extension refuses by throwing std::invalid_argument. Turning it into a
                // refusal here keeps it from being logged and answered as an internal error.
                answer = extension->second(command);
            } catch (const std::invalid_argument& e) {
                refuse(e.what());
            }
        }
        // A command that set "ok" itself, as cmdUntil does on running out of frames, keeps its
        // value. A null answer from an extension becomes an object here.
        if (!answer.contains("ok"))
            answer["ok"] = true;
        return answer;
    } catch (const CommandError& e) {
        // This handler has to stand before the one for std::exception: CommandError derives from
        // it, and a plain refusal would otherwise be logged as an error.
        return failure(e.what());
    } catch (const std::exception& e) {
        // Game code threw in the middle of a frame: report it and keep serving.
        log::error(std::string("automation: ") + name->get<std::string>() + ": " + e.what());
        return failure(std::string("internal error: ") + e.what());
    }
}

// --- frames and the pointer ---

void Driver::runFrame() {
    // Tested before the frame, not after. If afterFrame ends the run, the frame just played still
    // counts and the refusal comes with the next one, which also breaks off longer commands such
    // as a step over many frames.
    if (ended())
        refuse("the game is ending: " + endedWhy_);
    engine_.frame();
    if (afterFrame)
        afterFrame();
}

void Driver::endRun(const std::string& why) {
    // An empty reason is replaced, so endedWhy_ holds some text after this call.
    endedWhy_ = why.empty() ? "the run was ended" : why;
}

Json Driver::framed(Json answer) const {
    // Read after the command has run, so the caller learns the frame and scene it ended in, even
    // if the scene changed on the way.
    answer["frame"] = engine_.time().frame;
    answer["scene"] = engine_.scenes().activeScene();
    return answer;
}

void Driver::press(Vec2 screen) {
    Input& in = engine_.input();
    // A pointer left down, for instance by a drag with release false, is lifted first in a frame
    // of its own. The game then sees a full up before the new down, and the press costs two frames
    // instead of one.
    if (in.pointerHeld()) {
        in.queuePointer(Input::PointerAction::Up, in.pointerScreen());
        runFrame();
    }
    in.queuePointer(Input::PointerAction::Down, screen);
    runFrame();
}

void Driver::release() {
    Input& in = engine_.input();
    // Without a held pointer nothing is queued, but the frame still runs, so a release takes one
    // frame either way.
    if (in.pointerHeld())
        in.queuePointer(Input::PointerAction::Up, in.pointerScreen());
    runFrame();
}

void Driver::moveTo(Vec2 screen) {
    engine_.input().queuePointer(Input::PointerAction::Move, screen);
    runFrame();
}

// Works out a pixel position from the scene as it stands now. Commands call it before they queue
// input, so a bad target is refused before a frame runs.
Vec2 Driver::target(const Json& args, const char* name) {
    std::string why;
    auto p = targetToScreen(engine_, required(args, name), &why);
    if (!p)
        refuse(std::string("argument '") + name + "': " + why);
    return *p;
}

// --- commands ---

Json Driver::cmdState(const Json&) {
    const Time& t = engine_.time();
    // Runs no frame. Mind the two rectangle forms: safeArea is [x, y, width, height], visibleWorld
    // is [minX, minY, maxX, maxY].
    return {{"scene", engine_.scenes().activeScene()},
            {"frame", t.frame},
            {"time", t.time},
            {"realTime", t.realTime},
            {"timeScale", tidy(t.timeScale)},
            {"online", engine_.device().online},
            {"aspect", tidy(engine_.camera().aspect)},
            {"screen", {engine_.camera().screenWidth(), engine_.camera().screenHeight()}},
            {"safeArea", screenRectJson(engine_.camera().safeArea())},
            {"visibleWorld", rectJson(engine_.camera().visibleWorld())},
            {"multiTouch", engine_.input().multiTouch},
            {"quitRequested", engine_.quitRequested()}};
}

Json Driver::cmdStep(const Json& args) {
    long long frames = 0;
    if (const Json* s = arg(args, "seconds")) {
        if (arg(args, "frames"))
            refuse("give 'frames' or 'seconds', not both");
        // Written as not above 0, which refuses NaN as well as zero and negative values.
        if (!s->is_number() || !(s->get<double>() > 0))
            refuse("argument 'seconds' must be a number above 0, not " + s->dump());
        // At 1/60 per frame, 0.05 seconds are 3 frames, 0.051 are 3.06 and so 4, and 0.001 is
        // raised to 1.
        const double dt = engine_.options().fixedDt > 0 ? engine_.options().fixedDt : 1.0 / 60.0;
        // Rounded up, but a value a hair over a whole number of frames is that number.
        const double wanted = std::max(1.0, std::ceil(s->get<double>() / dt - 1e-6));
        // Has to come before the cast to an integer, which is undefined for a double out of range;
        // an infinite value stops here too.
        if (!(wanted <= static_cast<double>(kMaxFrames)))
            refuse("argument 'seconds' asks for more than " + std::to_string(kMaxFrames) +
                   " frames");
        frames = static_cast<long long>(wanted);
    } else {
        frames = integerArg(args, "frames", std::nullopt, 1);
    }
    // If the run ends partway the command fails, but the frames already played are not undone.
    for (long long i = 0; i < frames; ++i)
        runFrame();
    return framed();
}

Json Driver::cmdUntil(const Json& args) {
    const std::string path = stringArg(args, "path");
    const Json& equals = required(args, "equals");
    const long long maxFrames = integerArg(args, "max_frames", kDefaultUntilFrames, 1);
    const bool exact = boolArg(args, "exact", false);
    // What can never come right is refused now; an object that is not there yet may come.
    std::string why;
    auto parsed = parsePath(path, &why);
    if (!parsed)
        refuse(why);
    // Behaviour classes are looked up by name before the first frame, so a misspelt class fails at
    // once instead of after max_frames.
    if (parsed->root == ParsedPath::Root::Class &&
        !BehaviourRegistry::instance().find(parsed->rootText))
        refuse("path '" + path + "': no behaviour class named '" + parsed->rootText + "'");

    Json last;
    std::string lastError;
    // Runs a frame before each look, so a value that already matches still costs one frame and is
    // answered with "frames": 1.
    for (long long i = 1; i <= maxFrames; ++i) {
        runFrame();
        // Cleared each round, so the final message gives a reason only if the path failed to
        // resolve in the very last frame.
        lastError.clear();
        if (auto t = resolvePath(engine_, path, &lastError)) {
            last = pathValue(engine_, *t);
            if (sameValue(last, equals, exact))
                return framed({{"value", last}, {"frames", i}});
        } else {
            last = nullptr;
        }
    }
    std::string error = "path '" + path + "' did not equal " + equals.dump() + " within " +
                        std::to_string(maxFrames) + " frames";
    if (!lastError.empty())
        error += " (" + lastError + ")";
    // Returned instead of thrown, because a refusal would lose the last value seen, the frame and
    // the scene, which help to tell why the wait failed.
    return framed({{"ok", false}, {"error", error}, {"value", last}});
}

Json Driver::cmdGet(const Json& args) {
    return {{"value", pathValue(engine_, resolved(engine_, stringArg(args, "path")))}};
}

Json Driver::cmdSet(const Json& args) {
    const std::string path = stringArg(args, "path");
    const Json& value = required(args, "value");
    const PathTarget t = resolved(engine_, path);
    // Only a field of a behaviour, its own or a static one, can be written. Paths to an object or
    // a described member can be read by cmdGet but stop here.
    if (!t.field && !t.staticField)
        refuse("path '" + path + "' is not a behaviour field");
    const std::string& kind = t.field ? t.field->kind : t.staticField->kind;
    if (!(t.field ? t.field->settable : t.staticField->settable))
        refuse("path '" + path + "' is a field of kind " + kind +
               "; set writes only booleans, numbers and strings");
    // `set` writes only plain values, which name no objects or assets; the
    // field codecs refuse numbers their fields cannot hold.
    NoNamesResolver none;
    try {
        if (t.field)
            t.field->set(*t.behaviour, value, none);
        else
            t.staticField->set(value, none);
    } catch (const ContentError& e) {
        // The codec's complaint becomes a refusal that names the path, the kind and the value
        // given.
        refuse("argument 'value' for path '" + path + "' (" + kind + "): " + e.what() + ", not " +
               value.dump());
    }
    // Read back from the field instead of echoing the argument, so the answer shows what the field
    // holds now.
    Json back = t.field ? t.field->get(*t.behaviour) : t.staticField->get();
    tidyFloats(back);
    return {{"value", back}};
}

Json Driver::cmdFind(const Json& args) {
    GameObject* o = nullptr;
    // When both are given, "name" wins and "tag" is not looked at.
    if (arg(args, "name")) {
        const std::string name = stringArg(args, "name");
        o = engine_.world().findByName(name);
        if (!o)
            refuse("no live object named '" + name + "'");
    } else if (arg(args, "tag")) {
        const std::string tag = stringArg(args, "tag");
        o = engine_.world().findByTag(tag);
        if (!o)
            refuse("no live object tagged '" + tag + "'");
    } else {
        refuse("missing argument 'name' or 'tag'");
    }
    // The description is the answer itself, so its members sit beside "ok" and not under a key.
    return describe(*o, engine_.camera());
}

Json Driver::cmdButtons(const Json&) {
    Json list = Json::array();
    // Inactive buttons are listed too, with their "active" member telling so; templates are left
    // out.
    for (GameObject* o : engine_.world().objects())
        if (!o->isTemplate && o->get<Button>())
            list.push_back(describe(*o, engine_.camera()));
    return {{"buttons", list}};
}

Json Driver::cmdPointer(const Json& args) {
    const std::string action = stringArg(args, "action");
    if (action == "down") {
        // The target is worked out before press runs a frame, so "at" refers to the scene as the
        // caller last saw it.
        press(target(args, "at"));
    } else if (action == "move") {
        moveTo(target(args, "at"));
    } else if (action == "up") {
        release();
    } else {
        refuse("argument 'action' must be \"down\", \"move\" or \"up\", not \"" + action + "\"");
    }
    return framed();
}

Json Driver::cmdTap(const Json& args) {
    // Down and up fall in separate frames, so a tap takes two frames, or three when the pointer
    // was still held.
    press(target(args, "at"));
    release();
    return framed();
}

Json Driver::cmdDrag(const Json& args) {
    // Both ends are fixed before the press. Objects that move during the drag, the dragged one
    // included, do not bend the path.
    const Vec2 from = target(args, "from");
    const Vec2 to = target(args, "to");
    const long long frames = integerArg(args, "frames", 20, 1);
    const bool letGo = boolArg(args, "release", true);
    press(from);
    for (long long i = 1; i <= frames; ++i) {
        // With 4 frames from x 0 to x 100 the moves go to 25, 50, 75 and 100. The last one uses
        // the target itself, so rounding cannot leave the pointer short of it.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(i == frames ? to : Vec2{lerp(from.x, to.x, t), lerp(from.y, to.y, t)});
    }
    // With release false the pointer stays down after the answer, and a later pointer "up" or the
    // next press lifts it.
    if (letGo)
        release();
    return framed();
}

Json Driver::cmdClick(const Json& args) {
    const std::string path = stringArg(args, "path");
    const PathTarget t = resolved(engine_, path);
    if (!t.object || !t.object->get<Button>() || !isUi(*t.object))
        refuse("path '" + path + "' names no UI button");
    // Being interactable is not a condition: such a button is pressed all the same.
    if (!t.object->activeInHierarchy())
        refuse("path '" + path + "': button '" + t.object->name + "' is not active");
    // The button's bindings are not called from here. The press goes in as pointer input at its
    // screen point, like a tap, so the result is what that input brings about.
    press(objectScreenPoint(*t.object, engine_.camera()));
    release();
    return framed();
}

Json Driver::cmdKey(const Json& args) {
    const std::string key = stringArg(args, "key");
    if (key != "escape")
        refuse("argument 'key' must be \"escape\", not \"" + key + "\"");
    const std::string action = stringArg(args, "action");
    if (action != "down" && action != "up")
        refuse("argument 'action' must be \"down\" or \"up\", not \"" + action + "\"");
    // One command is one change of the key, played in one frame; a full press takes a "down" and
    // then an "up".
    engine_.input().queueKey(Key::Escape, action == "down");
    runFrame();
    return framed();
}

Json Driver::cmdLoad(const Json& args) {
    const Json& scene = required(args, "scene");
    std::string name;
    if (scene.is_string()) {
        name = scene.get<std::string>();
    } else if (auto n = wholeNumber(scene)) {
        std::optional<std::string> found;
        // The range is tested before the cast to int. Without a sceneNameForNumber hook no number
        // finds a scene, and each is refused.
        if (sceneNameForNumber && *n >= INT32_MIN && *n <= INT32_MAX)
            found = sceneNameForNumber(static_cast<int>(*n));
        if (!found)
            refuse("argument 'scene': no scene number " + std::to_string(*n));
        name = *found;
    } else {
        refuse("argument 'scene' must be a scene name or number, not " + scene.dump());
    }
    SceneManager& scenes = engine_.scenes();
    // An unknown name is refused here, before the load is asked for and before a frame runs.
    if (!scenes.catalog().has(name))
        refuse("argument 'scene': no scene named '" + name + "'");
    // Success is judged by the count of finished loads and not by the active scene's name, so
    // reloading the current scene is noticed too.
    const int loadsBefore = scenes.loadsCompleted();
    // Marks the log's end, so that a failed load can quote just the errors written since.
    const std::size_t logBefore = log::kept().size();
    scenes.loadScene(name);
    for (int i = 0; i < kMaxLoadFrames && scenes.loadsCompleted() == loadsBefore; ++i) {
        runFrame();
        if (!scenes.loadPending() && scenes.loadsCompleted() == loadsBefore)
            break;  // refused: the old scene runs on
    }
    if (scenes.loadsCompleted() == loadsBefore) {
        std::string why;
        const auto& lines = log::kept();
        // If the kept log is shorter now than at the mark, the scan starts at its end and quotes
        // nothing instead of reading past it.
        for (std::size_t i = logBefore < lines.size() ? logBefore : lines.size(); i < lines.size();
             ++i)
            if (lines[i].level == LogLevel::Error)
                why += (why.empty() ? ": " : "; ") + lines[i].text;
        return framed({{"ok", false}, {"error", "scene '" + name + "' did not load" + why}});
    }
    return framed();
}

Json Driver::cmdOnline(const Json& args) {
    const bool online = boolArg(args, "value", std::nullopt);
    engine_.device().online = online;
    return {{"online", online}};
}

Json Driver::cmdSeed(const Json& args) {
    // Any 32-bit seed, signed or not: -1 and 4294967295 are the same generator.
    const long long seed = integerArg(args, "value", std::nullopt, INT32_MIN, UINT32_MAX);
    Random::seed(static_cast<std::uint32_t>(seed));
    // Echoes the number as given, so -1 comes back as -1 though the generator got 4294967295.
    return {{"seed", seed}};
}

Json Driver::cmdLog(const Json& args) {
    // Clearing is the default, so repeated calls return only the lines added since the last one;
    // pass false to look without taking.
    const bool clear = boolArg(args, "clear", true);
    Json lines = Json::array();
    for (const LogLine& l : log::kept())
        lines.push_back(
            {{"level", l.level == LogLevel::Info ? "info" : "error"}, {"text", l.text}});
    if (clear)
        log::clearKept();
    return {{"lines", lines}};
}

Json Driver::cmdSounds(const Json& args) {
    const bool clear = boolArg(args, "clear", true);
    // A reference to the audio system's own list: the clear below empties the record itself, after
    // it has been copied into the answer.
    auto& events = engine_.audio().events();
    Json list = Json::array();
    for (const SoundEvent& e : events)
        list.push_back({{"kind", e.kind},
                        {"clip", e.clip.empty() ? Json() : Json(e.clip)},
                        {"source", e.source}});
    if (clear)
        events.clear();
    return {{"events", list}};
}

Json Driver::cmdUrls(const Json& args) {
    const bool clear = boolArg(args, "clear", true);
    auto& urls = engine_.device().openedUrls();
    // Copies the list, so clearing the device's record does not touch the answer.
    Json list = urls;
    if (clear)
        urls.clear();
    return {{"urls", list}};
}

Json Driver::cmdSettings(const Json& args) {
    // Changes are gathered here and applied only after both arguments have been checked in full,
    // so one bad entry leaves the settings as they were.
    std::map<std::string, int> writes;
    std::vector<std::string> deletes;
    if (const Json* set = arg(args, "set")) {
        if (!set->is_object())
            refuse("argument 'set' must be an object of key to whole number");
        for (auto it = set->begin(); it != set->end(); ++it) {
            auto n = wholeNumber(it.value());
            if (!n || *n < INT32_MIN || *n > INT32_MAX)
                refuse("argument 'set': key '" + it.key() + "' needs a whole number, not " +
                       it.value().dump());
            writes[it.key()] = static_cast<int>(*n);
        }
    }
    if (const Json* del = arg(args, "delete")) {
        if (!del->is_array())
            refuse("argument 'delete' must be a list of keys");
        for (const Json& k : *del) {
            if (!k.is_string())
                refuse("argument 'delete': a key is a string, not " + k.dump());
            deletes.push_back(k.get<std::string>());
        }
    }
    Settings& settings = engine_.settings();
    // Writes go before deletes, so a key named in both ends up deleted.
    for (const auto& [key, value] : writes)
        settings.setInt(key, value);
    for (const std::string& key : deletes)
        settings.deleteKey(key);
    // The answer holds the complete settings after the changes; a call without arguments is thus a
    // plain read.
    Json values = Json::object();
    for (const auto& [key, value] : settings.all())
        values[key] = value;
    return {{"values", values}};
}

Json Driver::cmdScreenshot(const Json& args) {
    const std::string file = stringArg(args, "file");
    if (file.empty())
        refuse("argument 'file' is empty");
    int w = 0, h = 0;
    std::string why;
    if (!engine_.screenshot(file, w, h, &why))
        refuse("argument 'file': cannot write '" + file + "'" + (why.empty() ? "" : ": " + why));
    return {{"width", w}, {"height", h}};
}

Json Driver::cmdAds(const Json& args) {
    // Checked in full first, so a refused `set` leaves the network as it was.
    // The network checks the settings it knows and refuses the rest.
    Json set;
    if (const Json* given = arg(args, "set")) {
        if (!given->is_object())
            refuse("argument 'set' must be an object {\"fill\": bool, \"loadFrames\": int, ...}");
        set = *given;
    }
    Json record;
    // The driver's own handler goes before the shared default. It gets null when no "set" was
    // given, which asks for the record without changing anything.
    const auto& handler = adsHandler ? adsHandler : defaultAdsHandler();
    if (!handler) {
        if (!set.is_null())
            refuse("argument 'set': this program has no advertising network");
        record = emptyAdsRecord();
    } else {
        try {
            record = handler(set);
        } catch (const std::invalid_argument& e) {
            refuse(std::string("argument 'set': ") + e.what());
        }
        if (record.is_null())  // no network made yet
            record = emptyAdsRecord();
    }
    if (!record.is_object())
        refuse("the advertising network gave no record");
    return record;
}

Json Driver::cmdResize(const Json& args) {
    const Json& size = required(args, "size");
    // Gives nothing for a size that is no list of exactly two, so one test below covers wrong
    // shape, wrong type and fractions.
    auto side = [&](std::size_t i) -> std::optional<long long> {
        return size.is_array() && size.size() == 2 ? wholeNumber(size[i]) : std::nullopt;
    };
    const auto w = side(0), h = side(1);
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
        refuse("argument 'size' must be [width, height] in pixels, 1 to 16384, not " + size.dump());
    std::string why;
    if (!engine_.resize(static_cast<int>(*w), static_cast<int>(*h), &why))
        refuse("cannot resize the screen" + (why.empty() ? "" : ": " + why));
    // Reports the camera's size after the change instead of repeating the request.
    return {{"width", engine_.camera().screenWidth()}, {"height", engine_.camera().screenHeight()}};
}

Json Driver::cmdQuit(const Json&) {
    // Only raises a flag: no frame runs, and the caller still gets its answer.
    quitAsked_ = true;
    return Json::object();
}

// --- typed calls ---

Json Driver::state() {
    return handle({{"cmd", "state"}});
}
Json Driver::step(int frames) {
    return handle({{"cmd", "step"}, {"frames", frames}});
}
Json Driver::stepSeconds(double seconds) {
    return handle({{"cmd", "step"}, {"seconds", seconds}});
}
Json Driver::until(const std::string& path, const Json& equals, int maxFrames) {
    // Leaves "exact" out, so the comparison uses the tolerance of sameValue.
    return handle(
        {{"cmd", "until"}, {"path", path}, {"equals", equals}, {"max_frames", maxFrames}});
}
Json Driver::get(const std::string& path) {
    return handle({{"cmd", "get"}, {"path", path}});
}
Json Driver::value(const std::string& path) {
    Json answer = get(path);
    // The one typed call that throws on failure, as a bare value has no place for "ok". Code that
    // expects the path may be missing should use get.
    if (!answer["ok"].get<bool>())
        throw std::runtime_error(answer["error"].get<std::string>());
    return answer["value"];
}
Json Driver::set(const std::string& path, const Json& value) {
    return handle({{"cmd", "set"}, {"path", path}, {"value", value}});
}
Json Driver::find(const std::string& name) {
    return handle({{"cmd", "find"}, {"name", name}});
}
Json Driver::pointer(const std::string& action, const Json& at) {
    Json c = {{"cmd", "pointer"}, {"action", action}};
    // A null position is left out instead of sent, so "up" needs none, while "down" and "move" are
    // refused with a missing argument.
    if (!at.is_null())
        c["at"] = at;
    return handle(c);
}
Json Driver::tap(const Json& at) {
    return handle({{"cmd", "tap"}, {"at", at}});
}
Json Driver::drag(const Json& from, const Json& to, int frames, bool release) {
    return handle(
        {{"cmd", "drag"}, {"from", from}, {"to", to}, {"frames", frames}, {"release", release}});
}
Json Driver::click(const std::string& path) {
    return handle({{"cmd", "click"}, {"path", path}});
}
Json Driver::key(const std::string& action, const std::string& key) {
    return handle({{"cmd", "key"}, {"key", key}, {"action", action}});
}
Json Driver::load(const Json& scene) {
    return handle({{"cmd", "load"}, {"scene", scene}});
}

}  // namespace engine::automation
