/*
 * Builds the world that the automation tests drive through JSON commands. The constructor
 * registers the probe type, lays out the scenes and objects, and runs one frame, so a test starts
 * at frame 1 with one update behind it. Binding gives the probe's fields the names that command
 * paths use, as in AutomationProbe.speed; the probe's event list is left unbound, and tests read
 * it directly.
 */
#include "tests/engine/automation/AutomationFixture.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace automation_test {

using namespace engine;

void AutomationProbe::bind(Binder<AutomationProbe>& b) {
    b.staticField("total", &AutomationProbe::total);
    b.field("count", &AutomationProbe::count);
    b.field("ticks", &AutomationProbe::ticks);
    b.field("speed", &AutomationProbe::speed);
    b.field("label", &AutomationProbe::label);
    b.field("on", &AutomationProbe::on);
    b.field("spot", &AutomationProbe::spot);
    b.field("buddy", &AutomationProbe::buddy);
    b.field("crowd", &AutomationProbe::crowd);
}

// Stamps the event with the running engine's frame: a press in the first frame after set-up gives
// down@2.
void AutomationProbe::note(const char* what) {
    seen.push_back(std::string(what) + "@" + std::to_string(Engine::get().time().frame));
}

namespace {

void registerProbe() {
    static bool done = false;
    // The registry is shared by the whole process while each test builds a new fixture, so the
    // type is added once.
    if (!done)
        BehaviourRegistry::instance().add<AutomationProbe>("AutomationProbe");
    done = true;
}

}  // namespace

Fixture::Fixture() : driver(t.engine()) {
    registerProbe();
    // A static field outlives the fixture, so a value set by an earlier test is cleared.
    AutomationProbe::total = 0;
    t->scenes().catalog().add(kSceneB, Json{{"name", kSceneB}, {"objects", Json::array()}});
    t.loadScene(Json{{"name", kSceneA}, {"objects", Json::array()}});
    driver.sceneNameForNumber = [](int n) -> std::optional<std::string> {
        if (n == 1)
            return std::string(kSceneB);
        return std::nullopt;
    };

    World& world = t->world();
    GameObject& target = world.create("Target");
    target.localPosition = {2, 1, 0};
    target.add<Collider2D>().size = {2, 2};
    probe = static_cast<AutomationProbe*>(
        BehaviourRegistry::instance().attach("AutomationProbe", target));

    GameObject& friendObj = world.create("Friend");
    friendObj.localPosition = {-3, 0, 0};
    world.create("Child", &friendObj).localPosition = {0, 1, 0};
    probe->buddy = &friendObj;
    probe->crowd = {&friendObj, &target};

    GameObject& hidden = world.create("Hidden");
    hidden.tag = "Secret";
    hidden.setActive(false);

    GameObject& button = world.create("Button");
    button.localPosition = {300, -200, 0};
    button.add<RectTransform>().size = {200, 120};
    button.add<Image>();
    // The listener holds this fixture's address, so a Fixture must not be copied or moved.
    button.add<Button>().addListener([this] { ++buttonPresses; });

    GameObject& off = world.create("OffButton");
    off.localPosition = {-300, -200, 0};
    off.add<RectTransform>().size = {200, 120};
    off.add<Image>();
    off.add<Button>();
    off.setActive(false);

    t.step();  // the behaviours start
}

}  // namespace automation_test
