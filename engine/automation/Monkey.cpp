/*
 * Plays the engine with random commands sent through the automation driver, until the frame or
 * action budget is spent or the driver's run has ended. run() seeds the game, then loops over
 * act(), which rolls one kind of action and takes its places from randomPlace(). Commands go out
 * through send(), which notes refusals in the shared report. The choices draw from a single
 * generator, so adding, dropping or reordering a draw changes what a seed plays from there on.
 */
#include "engine/automation/Monkey.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace engine::automation {

using Json = nlohmann::json;

std::string MonkeyReport::summary() const {
    std::string s = std::to_string(frames) + " frames: " + std::to_string(presses) + " presses, " +
                    std::to_string(drags) + " drags, " + std::to_string(holds) + " holds, " +
                    std::to_string(releases) + " releases, " + std::to_string(taps) + " taps, " +
                    std::to_string(escapes) + " escapes; " + std::to_string(scenes.size()) +
                    " scene visits, to:";
    // Each scene once, in the order first visited: a long run visits hundreds.
    std::vector<std::string> seen;
    for (const std::string& n : scenes)
        if (std::find(seen.begin(), seen.end(), n) == seen.end()) {
            seen.push_back(n);
            s += " \"" + n + "\"";
        }
    s += failures.empty() ? "; no failures" : "; " + std::to_string(failures.size()) + " failures";
    return s;
}

Monkey::Monkey(Engine& engine, Driver& driver, MonkeyOptions options)
    : engine_(engine), driver_(driver), options_(options), random_(options.seed) {}

int Monkey::between(int lo, int hi) {
    // The standard leaves this distribution's algorithm to the library, so one seed may play
    // differently on another standard library.
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

bool Monkey::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

MonkeyReport Monkey::run() {
    // The game's own generator replays too.
    send({{"cmd", "seed"}, {"value", options_.seed}});
    const long long start = engine_.time().frame;
    while (engine_.time().frame - start < options_.frames && !driver_.ended() &&
           (options_.events <= 0 || report_.events() < options_.events)) {
        // Looked at between actions, and a scene is added only when it differs from the last: A,
        // A, B, A is kept as A, B, A, which summary() counts as three visits and names as two
        // scenes.
        const std::string& scene = engine_.scenes().activeScene();
        if (report_.scenes.empty() || report_.scenes.back() != scene)
            report_.scenes.push_back(scene);
        act();
    }
    // A press may still be out when the budget ends. It is let go before the frames are counted,
    // so the report includes what the release ran.
    if (engine_.input().pointerHeld())
        send({{"cmd", "pointer"}, {"action", "up"}});
    report_.frames = engine_.time().frame - start;
    return report_;
}

Json Monkey::send(const Json& command) {
    Json answer = driver_.handle(command);
    // Once the run has ended the driver refuses commands that run frames, so those refusals are no
    // failures of the game.
    if (!answer.value("ok", false) && !driver_.ended())
        report_.failures.push_back(command.dump() + " -> " + answer.dump());
    return answer;
}

Json Monkey::randomPlace() {
    const int w = engine_.camera().screenWidth(), h = engine_.camera().screenHeight();
    if (chance(0.5)) {
        // Something the scene offers to touch: an active button or collider.
        std::vector<GameObject*> touchable;
        for (GameObject* o : engine_.world().objects()) {
            if (o->isTemplate || !o->activeInHierarchy())
                continue;
            if (o->get<Button>() || o->get<Collider2D>() || o->get<BoxCollider3D>())
                touchable.push_back(o);
        }
        if (!touchable.empty()) {
            GameObject* o = touchable[static_cast<std::size_t>(
                between(0, static_cast<int>(touchable.size()) - 1))];
            return std::string("@").append(std::to_string(o->id()));
        }
    }
    // Also reached when nothing is touchable. The inner max keeps the range valid (lo <= hi) for a
    // screen of size 0.
    return {{"screen", {between(0, std::max(0, w - 1)), between(0, std::max(0, h - 1))}}};
}

void Monkey::act() {
    // Out of 100: 25 presses, 20 drags, 15 holds, 12 releases, 12 moves or taps, 4 Escapes and 12
    // single frames. With Escape off, 84 to 87 fall through to the single frame.
    const int roll = between(0, 99);
    if (roll < 25) {
        ++report_.presses;
        send({{"cmd", "pointer"}, {"action", "down"}, {"at", randomPlace()}});
    } else if (roll < 45) {
        ++report_.drags;
        send({{"cmd", "drag"},
              {"from", randomPlace()},
              {"to", randomPlace()},
              {"frames", between(1, 40)},
              {"release", chance(0.8)}});
    } else if (roll < 60) {
        ++report_.holds;
        send({{"cmd", "step"}, {"frames", between(1, 30)}});
    } else if (roll < 72) {
        ++report_.releases;
        send({{"cmd", "pointer"}, {"action", "up"}});
    } else if (roll < 84) {
        if (engine_.input().pointerHeld()) {
            // A move adds to no counter, so it does not use up options_.events.
            send({{"cmd", "pointer"}, {"action", "move"}, {"at", randomPlace()}});
        } else {
            ++report_.taps;
            send({{"cmd", "tap"}, {"at", randomPlace()}});
        }
    } else if (roll < 88 && options_.escape) {
        ++report_.escapes;
        send({{"cmd", "key"}, {"key", "escape"}, {"action", "down"}});
        if (chance(0.5))
            send({{"cmd", "step"}, {"frames", between(1, 5)}});
        send({{"cmd", "key"}, {"key", "escape"}, {"action", "up"}});
    } else {
        ++report_.holds;
        send({{"cmd", "step"}, {"frames", 1}});
    }
}

}  // namespace engine::automation
