// The monkey: a seeded stream of random presses, drags, holds, releases,
// taps and Escape presses, sent through the automation driver for a number of
// frames, the way a toddler plays. It aims half its touches at random screen
// points and half at the scene's own touchable things (UI buttons and objects
// with colliders), so it reaches deep into a scene. A replay with the same
// seed on the same scene sends the same commands.
//
// It fails on any command the game answers with an error: an exception out
// of game code, or a refusal on a target it just picked. Crashes and
// sanitizer reports end the process, which the caller sees.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::automation {

class Driver;

struct MonkeyOptions {
    std::uint32_t seed = 1;
    long long frames = 2000;  ///< frames to run (the last action may run a few more)
    bool escape = true;       ///< also press Escape now and then
    long long events = 0;     ///< actions to send before it stops; 0: no limit but the frames
};

struct MonkeyReport {
    long long frames = 0;  ///< frames run
    int presses = 0, drags = 0, holds = 0, releases = 0, taps = 0, escapes = 0;
    std::vector<std::string> scenes;    ///< every scene it played in, in order
    std::vector<std::string> failures;  ///< the command and its answer
    bool ok() const { return failures.empty(); }
    long long events() const { return presses + drags + holds + releases + taps + escapes; }
    std::string summary() const;
};

class Monkey {
  public:
    Monkey(Engine& engine, Driver& driver, MonkeyOptions options);
    MonkeyReport run();

  private:
    void act();
    nlohmann::json randomPlace();
    nlohmann::json send(const nlohmann::json& command);
    int between(int lo, int hi);  ///< uniform in [lo, hi]
    bool chance(double p);

    Engine& engine_;
    Driver& driver_;
    MonkeyOptions options_;
    std::mt19937 random_;
    MonkeyReport report_;
};

}  // namespace engine::automation
