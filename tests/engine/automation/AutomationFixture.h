// A small scene for the automation tests, built in code: a touchable object
// with a probe behaviour, a UI button, a hidden tagged object, and a second
// scene to load. The probe records each pointer event with its frame.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/TestEngine.h"

namespace automation_test {

using Json = nlohmann::json;

class AutomationProbe : public engine::Behaviour {
  public:
    static inline int total = 0;
    int count = 0;
    int ticks = 0;
    float speed = 1;
    std::string label = "probe";
    bool on = true;
    engine::Vec3 spot{1, 2, 0};
    engine::ObjRef buddy;
    std::vector<engine::ObjRef> crowd;
    /// "down@12", "held@13", "up@14": the event and the frame it came in.
    std::vector<std::string> seen;

    static void bind(engine::Binder<AutomationProbe>& b);
    void update() override { ++ticks; }
    void onPointerDown() override { note("down"); }
    void onPointerHeld() override { note("held"); }
    void onPointerUp() override { note("up"); }

  private:
    void note(const char* what);
};

constexpr const char* kSceneA = "Automation Fixture";
constexpr const char* kSceneB = "Automation Fixture B";

struct Fixture {
    Fixture();
    testing_support::TestEngine t;
    engine::automation::Driver driver;
    AutomationProbe* probe = nullptr;
    int buttonPresses = 0;

    long long frame() { return t->time().frame; }
    /// Runs a command given as JSON text.
    Json run(const std::string& command) { return driver.handle(Json::parse(command)); }
};

}  // namespace automation_test
