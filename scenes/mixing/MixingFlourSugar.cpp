// Flour and sugar: the shovel scoops from the sack and tips the flour into
// the bowl, then the spoon does the same with the sugar from its pot. After
// each pour the tools leave and the next ones slide in.
#include "engine/tween/Tween.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/mixing/MixingParts.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

using engine::Vec3;
namespace tween = engine::tween;
namespace {

// The sack and the sugar pot leave to the same point, one after the other in separate steps.
constexpr Vec3 kSackAway{8.92f, -0.66f, 0};
constexpr Vec3 kShovelAway{9.34f, -1.61f, 0};
constexpr Vec3 kPotPlace{3.81f, -0.66f, 0};
constexpr Vec3 kSpoonRest{5.25f, -1.68f, 0};
constexpr Vec3 kPotAway{8.92f, -0.66f, 0};
constexpr Vec3 kSpoonAway{9.68f, -1.68f, 0};
constexpr Vec3 kEggBoxPlace{-4.53f, -0.89f, 0};
// Each tool turns four times by this angle with alternating signs: in, out, pour and back. The sum
// is zero, so a changed sign in one method must be matched in the others.
constexpr float kTilt = 30;

// Gives no sign when the scaling ends, so callers use it for changes that run beside the main
// chain. An empty reference is skipped.
void scaleTo(const engine::ObjRef& o, float s, float seconds) {
    if (engine::GameObject* g = o.get())
        tween::scale(*g, s, seconds);
}

}  // namespace

// --- the flour ---

void MixingScript::flourScoop(engine::GameObject& tool) {
    setSortingLayer(tool, flow::kDefaultLayer);
    // The tool itself gets 4 and its first two children 5 and 6; stopCode raises the same three to
    // 11, 12 and 13.
    mixing::setOrders(tool, {4, 5, 6});
    // Both points share one x, so the shovel rises straight up by 0.8. With the flour at (4, -1)
    // it dips to (3.75, -0.8) and lifts to (3.75, 0).
    const Vec3 dip = flour ? mixing::besides(*flour, -0.25f, 0.2f) : tool.position();
    const Vec3 lift = flour ? mixing::besides(*flour, -0.25f, 1) : tool.position();
    // Runs beside the move below, which also takes 1 second; the chain hangs on the move alone.
    tween::rotateBy(tool, -kTilt, 1);
    tween::move(tool, dip, 1).then([this, lift] {
        // The sack's flour shrinks to half during the same second in which the shovel's load grows
        // to full size.
        scaleTo(flour, 0.5f, 1);
        // Without the shovel or its load there is nothing to animate, but the step still goes on
        // to the pour.
        if (!shovelFlour || !shovel) {
            pourFlour = true;
            resumeTouches();
            return;
        }
        tween::scale(*shovelFlour, 1, 1).then([this, lift] {
            tween::rotateBy(*shovel, kTilt, 1);
            tween::move(*shovel, lift, 1).then([this] {
                // Set before touches resume, so the next use of the shovel is taken as the pour
                // and not as another scoop.
                pourFlour = true;
                flow::setAnimatorEnabled(shovel.get(), true);
                resumeTouches();
            });
        });
    });
}

void MixingScript::flourPour(engine::GameObject& tool) {
    setSortingLayer(tool, flow::kDefaultLayer);
    tween::rotateBy(tool, -kTilt, 1).then([this] {
        if (!effectPS.empty() && effectPS[0])
            effectPS[0]->play();
        // Emptying takes 3 seconds and starts together with halt, which ends the stream after
        // about 2.5. The 1 second wait in stopCode means the shovel is empty before it turns back.
        scaleTo(shovelFlour, 0, 3);
        startRoutine(halt());
    });
}

// Waits half a second, then grows the front bowl entry to full size over 2 seconds, and the end of
// that growth ends the pour. With no entry flourPoured is called at once, so the sequence does not
// stall.
engine::Routine MixingScript::halt() {
    co_await engine::wait(0.5f);
    if (!audioClipList.empty())
        flow::playLoop(audioClipList[0]);
    if (ingredientsInBowl.empty() || !ingredientsInBowl[0]) {
        flourPoured();
        co_return;
    }
    tween::scale(*ingredientsInBowl[0], 1, 2).then([this] { flourPoured(); });
}

void MixingScript::flourPoured() {
    if (!effectPS.empty() && effectPS[0])
        effectPS[0]->stop();
    flow::stopLoop();
    startRoutine(stopCode());
}

engine::Routine MixingScript::stopCode() {
    co_await engine::wait(1.0f);
    completeAtBowl();
    // The chain is built in one go with both tools dereferenced, so both must exist before it
    // starts.
    if (!shovel || !spoon)
        co_return;
    engine::GameObject& tool = *shovel;
    tween::rotateBy(tool, kTilt, 1)
        .then([this] {
            mixing::setOrders(*shovel, {11, 12, 13});
        })
        .then(tween::move(tool, prePosition, 1))
        .then([this] {
            setSortingLayer(*shovel, flow::kDefaultLayer);
            // Not linked into the chain, so the sack leaves together with the shovel; the pot and
            // the spoon arrive together in the same way below.
            if (flourSack)
                tween::move(*flourSack, kSackAway, 1);
        })
        .then(tween::move(tool, kShovelAway, 1))
        .then([this] {
            if (sugarPot)
                tween::move(*sugarPot, kPotPlace, 1);
        })
        .then(tween::move(*spoon, kSpoonRest, 1))
        .then([this] {
            flow::setAnimatorEnabled(spoon.get(), true);
            useShovel = false;
            useSpoon = true;
            // Read once the spoon is at rest, because stopCode1 returns it to this point. Until
            // here prePosition still belongs to the shovel.
            prePosition = spoon->position();
            // Retires the flour's entries, so the sugar methods can use index 0 of the same lists.
            dropFront(ingredientsInBowl);
            dropFront(indicators);
            dropFront(effectPS);
            dropFront(audioClipList);
            resumeTouches();
        });
}

// --- the sugar ---

void MixingScript::sugarScoop(engine::GameObject& tool) {
    setSortingLayer(tool, flow::kDefaultLayer);
    mixing::setOrders(tool, {4, 5});
    // Dips half a unit to the right of the sugar and then rises by 0.5, from 0.5 to 1 above it.
    const Vec3 dip = sugar ? mixing::besides(*sugar, 0.5f, 0.5f) : tool.position();
    const Vec3 lift = sugar ? mixing::besides(*sugar, 0.5f, 1) : tool.position();
    tween::rotateBy(tool, kTilt, 1);
    tween::move(tool, dip, 1).then([this, lift] {
        scaleTo(sugar, 0.5f, 1);
        if (!spoonSugar || !spoon) {
            pourSugar = true;
            resumeTouches();
            return;
        }
        tween::scale(*spoonSugar, 1, 1).then([this, lift] {
            tween::rotateBy(*spoon, -kTilt, 1);
            tween::move(*spoon, lift, 1).then([this] {
                pourSugar = true;
                flow::setAnimatorEnabled(spoon.get(), true);
                resumeTouches();
            });
        });
    });
}

void MixingScript::sugarPour(engine::GameObject& tool) {
    setSortingLayer(tool, flow::kDefaultLayer);
    tween::rotateBy(tool, kTilt, 1).then([this] {
        if (!effectPS.empty() && effectPS[0])
            effectPS[0]->play();
        scaleTo(spoonSugar, 0, 3);
        startRoutine(halt1());
    });
}

// The heap in the bowl needs 3 seconds after the half-second wait, so it is full about half a
// second after the spoon has emptied.
engine::Routine MixingScript::halt1() {
    co_await engine::wait(0.5f);
    if (!audioClipList.empty())
        flow::playLoop(audioClipList[0]);
    if (ingredientsInBowl.empty() || !ingredientsInBowl[0]) {
        sugarPoured();
        co_return;
    }
    tween::scale(*ingredientsInBowl[0], 1, 3).then([this] { sugarPoured(); });
}

void MixingScript::sugarPoured() {
    if (!effectPS.empty() && effectPS[0])
        effectPS[0]->stop();
    flow::stopLoop();
    startRoutine(stopCode1());
}

// Waits a second, then turns the spoon back, returns it and clears it away with the pot. Unlike
// stopCode it tests the next tool separately, so a missing egg box only leaves out its own move.
engine::Routine MixingScript::stopCode1() {
    co_await engine::wait(1.0f);
    if (!spoon)
        co_return;
    engine::GameObject& tool = *spoon;
    auto tail = tween::rotateBy(tool, -kTilt, 1)
                    .then([this] {
                        completeAtBowl();
                        // One order is given, so the spoon's child keeps the 5 it got in
                        // sugarScoop.
                        mixing::setOrders(*spoon, {9});
                    })
                    .then(tween::move(tool, prePosition, 1))
                    .then([this] {
                        setSortingLayer(*spoon, flow::kDefaultLayer);
                        if (sugarPot)
                            tween::move(*sugarPot, kPotAway, 1);
                    })
                    .then(tween::move(tool, kSpoonAway, 1));
    if (eggsPack)
        tail.then(tween::move(*eggsPack, kEggBoxPlace, 1));
    // Added last, so the egg step opens after the box has arrived, if there is one.
    tail.then([this] {
        useSpoon = false;
        addEggs = true;
        for (const engine::ObjRef& egg : eggs)
            flow::setAnimatorEnabled(egg.get(), true);
        // Retires the sugar's entries. eggBreak and eggBroken then take their two sounds from
        // indexes 0 and 1 of what is left.
        dropFront(ingredientsInBowl);
        dropFront(indicators);
        dropFront(effectPS);
        dropFront(audioClipList);
        resumeTouches();
    });
}

}  // namespace scenes
