// The pointer: press, hold and release land in distinct frames, reach the
// collider that was pressed, and a UI button fires only on a release over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Queues pointer actions on the engine's input, steps frames, and checks who hears of them.
// Colliders are watched through a probe that writes down the callbacks it gets, buttons through a
// counter in their listener. Since one press or release is taken per frame, a tap queued in one go
// needs two steps before its result can be read. Positions are in screen coordinates, taken from
// the camera or from the element's laid-out rectangle.
class PointerProbe : public Behaviour {
  public:
    std::vector<std::string> seen;
    // Empty because the probe has no fields to set from data; the tests add it in code.
    static void bind(Binder<PointerProbe>&) {}
    void onPointerDown() override { seen.push_back("down"); }
    void onPointerHeld() override { seen.push_back("held"); }
    void onPointerUp() override { seen.push_back("up"); }
};

// Goes through the engine's own camera, so the tests can name world points without knowing the
// screen size. The z value is dropped.
Vec2 screenOf(TestEngine& t, Vec3 world) {
    return t->camera().worldToScreen(world.xy());
}

}  // namespace

TEST(PointerDispatch, PressHoldReleaseInDistinctFrames) {
    TestEngine t;
    Input& in = t->input();
    // Everything queued at once still arrives one transition per frame.
    in.queuePointer(Input::PointerAction::Down, {10, 10});
    in.queuePointer(Input::PointerAction::Up, {10, 10});
    in.queuePointer(Input::PointerAction::Down, {20, 20});
    std::vector<std::string> frames;
    // Three queued transitions and one idle frame. The last reads just "H": the pressed flag lasts
    // a single frame, while held stays on until a release.
    for (int i = 0; i < 4; ++i) {
        t.step();
        frames.push_back(std::string(in.pointerPressed() ? "P" : "") +
                         (in.pointerReleased() ? "R" : "") + (in.pointerHeld() ? "H" : "-"));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"PH", "R-", "PH", "H"}));
}

TEST(PointerDispatch, ColliderEventsFollowThePressedObjectEvenOffIt) {
    TestEngine t;
    GameObject& o = t->world().create("Target");
    // Two units square about the origin, so it covers -1 to 1: (0.5, 0.5) is on it and (6, 3) is
    // well off it.
    o.add<Collider2D>().size = {2, 2};
    auto& probe = o.add<PointerProbe>();
    t.step();
    Input& in = t->input();
    in.queuePointer(Input::PointerAction::Down, screenOf(t, {0.5f, 0.5f, 0}));
    t.step();
    in.queuePointer(Input::PointerAction::Move, screenOf(t, {6, 3, 0}));  // slid off
    // Two frames give two "held". The frame of the press adds only "down" and that of the release
    // only "up", which makes four entries in all.
    t.step(2);
    in.queuePointer(Input::PointerAction::Up, screenOf(t, {6, 3, 0}));
    t.step();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down", "held", "held", "up"}));
    in.queuePointer(Input::PointerAction::Down, screenOf(t, {6, 3, 0}));
    t.step();
    EXPECT_EQ(probe.seen.size(), 4u) << "a press elsewhere does not reach it";
}

TEST(PointerDispatch, ButtonFiresOnReleaseOverItAndNotWhenCovered) {
    TestEngine t;
    GameObject& b = t->world().create("Button");
    b.add<RectTransform>().size = {200, 200};
    b.add<Image>();
    int presses = 0;
    b.add<Button>().addListener([&] { ++presses; });
    const ScreenRect r = uiScreenRect(b, t->camera());
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    Input& in = t->input();
    in.queuePointer(Input::PointerAction::Down, centre);
    in.queuePointer(Input::PointerAction::Up, centre);
    // One frame for the press and one for the release; after a single step the button would not
    // have fired yet.
    t.step(2);
    EXPECT_EQ(presses, 1);

    in.queuePointer(Input::PointerAction::Down, centre);
    in.queuePointer(Input::PointerAction::Up, {1, 1});  // released off the button
    t.step(2);
    EXPECT_EQ(presses, 1);

    // The same tap that counted above must now add nothing, so the counter stays at 1.
    b.get<Button>()->interactable = false;
    in.queuePointer(Input::PointerAction::Down, centre);
    in.queuePointer(Input::PointerAction::Up, centre);
    t.step(2);
    EXPECT_EQ(presses, 1);
    // Switched back on so that the cover is the only thing left that can stop the last tap.
    b.get<Button>()->interactable = true;

    GameObject& cover = t->world().create("Cover");  // drawn later, so on top
    cover.add<RectTransform>().size = {400, 400};
    // An image with no button is enough to catch the touch; it need not react to it.
    cover.add<Image>();
    in.queuePointer(Input::PointerAction::Down, centre);
    in.queuePointer(Input::PointerAction::Up, centre);
    t.step(2);
    EXPECT_EQ(presses, 1) << "the image over the button catches the touch";
}

TEST(PointerDispatch, AUiElementOverTheWorldKeepsThePressFromColliders) {
    TestEngine t;
    GameObject& o = t->world().create("Target");
    o.add<Collider2D>().size = {4, 4};
    auto& probe = o.add<PointerProbe>();
    GameObject& panel = t->world().create("Panel");
    panel.add<RectTransform>().size = {200, 200};  // over the world's centre
    auto& image = panel.add<Image>();
    t.step();
    Input& in = t->input();
    in.queuePointer(Input::PointerAction::Down, screenOf(t, {0, 0, 0}));
    in.queuePointer(Input::PointerAction::Up, screenOf(t, {0, 0, 0}));
    t.step(2);
    EXPECT_TRUE(probe.seen.empty());

    // Nothing else changes between the two taps, so this flag alone decides whether the collider
    // hears the second one.
    image.raycastTarget = false;  // lets touches through
    in.queuePointer(Input::PointerAction::Down, screenOf(t, {0, 0, 0}));
    in.queuePointer(Input::PointerAction::Up, screenOf(t, {0, 0, 0}));
    t.step(2);
    // No "held" in between, because the release lands in the frame right after the press.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down", "up"}));
}
