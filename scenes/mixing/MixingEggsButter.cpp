// Eggs, milk and butter: each egg is knocked on the rim and broken over the
// bowl; the milk is poured; the knife is carried to each slice of butter and
// pulled down to cut it, and the cut slices are dropped in one by one.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/mixing/MixingParts.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

using engine::setShown;
using engine::Vec3;
namespace tween = engine::tween;
namespace {

// Places are absolute points for tween::move. The knife and the butter keep one spacing in both
// pairs: 5.29 - 3.5 and 10.14 - 8.35 are both 1.79, so moving one pair means moving the other by
// the same amount.
constexpr Vec3 kEggBoxAway{-9.39f, -0.89f, 0};
constexpr Vec3 kMilkPlace{-4.09f, -0.36f, 0};
constexpr Vec3 kMilkAway{-9.22f, -0.36f, 0};
constexpr Vec3 kButterPlace{3.5f, -1.24f, 0};
constexpr Vec3 kKnifeRest{5.29f, -0.97f, 0};
constexpr Vec3 kButterAway{8.35f, -1.24f, 0};
constexpr Vec3 kKnifeAway{10.14f, -0.97f, 0};
constexpr Vec3 kBottlePlace{-4.3f, -0.88f, 0};
// Used twice with opposite signs, -100 in milkPour and +100 in milkPoured, so the pack ends
// upright again.
constexpr float kMilkTilt = 100;

// Matches by object identity, so an empty reference stays in the list and the order of the rest is
// kept.
void removeFrom(std::vector<engine::ObjRef>& list, const engine::GameObject& o) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const engine::ObjRef& r) { return r.get() == &o; }),
               list.end());
}

}  // namespace

// --- the eggs ---

void MixingScript::eggBreak(engine::GameObject& egg) {
    // The callbacks run after this call has returned, so they hold a reference and look the egg up
    // again instead of keeping the raw address.
    const engine::ObjRef ref(&egg);
    // With the bowl at (1, -1) the knock is at (0, -0.5) and the breaking point at (1, 1.5). With
    // no bowl both are the egg's own position, so the moves still finish and eggBroken is still
    // reached.
    const Vec3 rim = bowl ? mixing::besides(*bowl, -1, 0.5f) : egg.position();
    const Vec3 over = bowl ? mixing::besides(*bowl, 0, 2.5f) : egg.position();
    tween::rotateBy(egg, 90, 0.5f);
    tween::move(egg, rim, 0.6f).then([this, ref, over] {
        // Clip 0 is the knock and clip 1 the break. Both stay in the list until the last egg has
        // landed, since each egg plays them again.
        if (!audioClipList.empty())
            flow::playEffect(audioClipList[0]);
        if (engine::GameObject* e = ref.get())
            tween::move(*e, over, 0.6f).then([this, ref] {
                if (engine::GameObject* e2 = ref.get())
                    eggBroken(*e2);
            });
    });
}

// Swaps the whole egg for eggCrack at the same spot, sends eggYoke down to the bowl and lets
// `landed` do the bookkeeping when it gets there.
void MixingScript::eggBroken(engine::GameObject& egg) {
    if (audioClipList.size() > 1)
        flow::playEffect(audioClipList[1]);
    egg.setActive(false);
    if (eggCrack) {
        eggCrack->setPosition(egg.position());
        eggCrack->setActive(true);
    }
    const engine::ObjRef ref(&egg);
    // Shared by both endings, the finished move of eggYoke and the case without one. It captures
    // by value because it can run after eggBroken has returned.
    const auto landed = [this, ref] {
        setShown(eggCrack, false);
        setShown(eggYoke, false);
        // One entry is shown and dropped per egg, so the front entry is the one the next egg will
        // reveal.
        if (!ingredientsInBowl.empty()) {
            setShown(ingredientsInBowl[0], true);
            dropFront(ingredientsInBowl);
        }
        // Puts eggYoke back where it was before its move, ready for the next egg. eggPosition is
        // filled in below, before `landed` can run on this path.
        if (eggYoke)
            eggYoke->setPosition(eggPosition);
        // The egg has to leave the list before the emptiness test below. With three eggs the first
        // two landings leave 2 and 1 and resume touches; the third leaves 0 and brings in the
        // milk.
        if (engine::GameObject* e = ref.get())
            removeFrom(eggs, *e);
        completeAtBowl();
        if (!eggs.empty()) {
            for (const engine::ObjRef& other : eggs)
                flow::setAnimatorEnabled(other.get(), true);
            resumeTouches();
            return;
        }
        // Two drops for the two egg sounds. That leaves the milk's clip at index 0, where halt2
        // looks for it.
        dropFront(audioClipList);
        dropFront(audioClipList);
        const auto milkIn = [this] {
            if (!milkPack)
                return;
            tween::move(*milkPack, kMilkPlace, 1).then([this] {
                // The step flags change before touches resume, so the next touch already belongs
                // to the milk. prePosition is read after the move and therefore holds kMilkPlace,
                // where milkPoured returns the pack.
                addEggs = false;
                addMilk = true;
                prePosition = milkPack->position();
                flow::setAnimatorEnabled(milkPack.get(), true);
                resumeTouches();
            });
        };
        if (eggsPack)
            tween::move(*eggsPack, kEggBoxAway, 1).then(milkIn);
        else
            milkIn();
    };
    if (!eggYoke) {
        landed();
        return;
    }
    eggYoke->setActive(true);
    // Must be read before the move starts, because `landed` restores this position.
    eggPosition = eggYoke->position();
    tween::move(*eggYoke, bowl ? mixing::besides(*bowl, 0, 0) : eggPosition, 0.6f).then(landed);
}

// --- the milk ---

void MixingScript::milkPour(engine::GameObject& pack) {
    setSortingLayer(pack, flow::kDefaultLayer);
    tween::rotateBy(pack, -kMilkTilt, 1).then([this] {
        if (!effectPS.empty() && effectPS[0])
            effectPS[0]->play();
        startRoutine(halt2());
    });
}

// Gives the stream 1.3 seconds, then starts the sound and stretches the front bowl entry to full
// height over 3 seconds. The end of that stretch ends the pour, about 4.3 seconds in all; with no
// entry to stretch the pour ends right after the wait.
engine::Routine MixingScript::halt2() {
    co_await engine::wait(1.3f);
    if (!audioClipList.empty())
        flow::playLoop(audioClipList[0]);
    if (ingredientsInBowl.empty() || !ingredientsInBowl[0]) {
        milkPoured();
        co_return;
    }
    tween::scaleY(*ingredientsInBowl[0], 1, 3).then([this] { milkPoured(); });
}

void MixingScript::milkPoured() {
    if (!effectPS.empty() && effectPS[0])
        effectPS[0]->stop();
    flow::stopLoop();
    // The links below dereference both objects without testing them again, so the chain is built
    // only when both exist.
    if (!milkPack || !knife)
        return;
    engine::GameObject& pack = *milkPack;
    tween::rotateBy(pack, kMilkTilt, 1)
        .then([this] {
            completeAtBowl();
            mixing::setOrders(*milkPack, {9});
        })
        .then(tween::move(pack, prePosition, 1))
        .then([this] { setSortingLayer(*milkPack, flow::kDefaultLayer); })
        .then(tween::move(pack, kMilkAway, 1))
        .then([this] {
            // Started inside a callback, so the chain does not wait for it: the butter slides in
            // while the next link brings the knife.
            if (butter)
                tween::move(*butter, kButterPlace, 1);
        })
        .then(tween::move(*knife, kKnifeRest, 1))
        .then([this] {
            addMilk = false;
            useKnife = true;
            flow::setAnimatorEnabled(knife.get(), true);
            // The knife's resting place, to which cuttingStep sends it after the last cut.
            prePosition = knife->position();
            // Retires the milk's bowl entry, stream and sound together, so that index 0 of each
            // list belongs to a later step.
            dropFront(ingredientsInBowl);
            dropFront(effectPS);
            dropFront(audioClipList);
            resumeTouches();
        });
}

// --- the knife and the butter ---

void MixingScript::knifePlacing(engine::GameObject& k) {
    setSortingLayer(k, flow::kDefaultLayer);
    // The knife goes one order below the slice it is about to cut: a slice at order 6 puts the
    // knife at 5.
    if (!butterSlices.empty() && butterSlices[0])
        if (auto* slice = butterSlices[0]->get<engine::SpriteRenderer>())
            mixing::setOrders(k, {slice->sortingOrder - 1});
    cutSlice = true;
    resumeTouches();
}

// Each cut swaps the front of butterSlices for the front of butterSlicesR and drops both, which
// keeps the two lists in step. With three slices, two cuts send the knife to previousPosition and
// the third to prePosition.
void MixingScript::cuttingStep(engine::GameObject& k) {
    acceptDrop(flow::DropEnd::handedOver());
    if (!butterSlices.empty())
        setShown(butterSlices[0], false);
    if (!butterSlicesR.empty())
        setShown(butterSlicesR[0], true);
    dropFront(butterSlices);
    dropFront(butterSlicesR);
    if (!butterSlices.empty()) {
        // cutSlice is cleared, so the knife has to be placed at the next slice through
        // knifePlacing before it cuts again.
        tween::move(k, previousPosition, 1).then([this] {
            cutSlice = false;
            resumeTouches();
        });
        return;
    }
    tween::move(k, prePosition, 1).then([this] {
        resetValue();
        useKnife = false;
        cutSlice = false;
        addButter = true;
        for (const engine::ObjRef& slice : butterSlicesR)
            flow::setAnimatorEnabled(slice.get(), true);
        resumeTouches();
    });
}

// The cuts have dropped entries from butterSlicesR, so it is refilled from butterSlicesR1 before
// the slices are handed out for dragging. It must run before the loop in cuttingStep that turns
// their animators on.
void MixingScript::resetValue() {
    butterSlicesR = butterSlicesR1;
}

void MixingScript::butterSlice(engine::GameObject& slice) {
    setSortingLayer(slice, flow::kDefaultLayer);
    // Aims at the bowl entry this slice will be replaced by. Without one the slice moves to where
    // it already is, and the tween still leads on to sliceInBowl.
    const Vec3 to = !ingredientsInBowl.empty() && ingredientsInBowl[0]
                        ? mixing::besides(*ingredientsInBowl[0], 0, 0)
                        : slice.position();
    const engine::ObjRef ref(&slice);
    tween::move(slice, to, 0.5f).then([this, ref] {
        if (engine::GameObject* s = ref.get())
            sliceInBowl(*s);
    });
}

void MixingScript::sliceInBowl(engine::GameObject& slice) {
    if (!ingredientsInBowl.empty()) {
        setShown(ingredientsInBowl[0], true);
        dropFront(ingredientsInBowl);
    }
    slice.setActive(false);
    // Removed before the test below, which uses the remaining count to tell the last slice from
    // the others.
    removeFrom(butterSlicesR, slice);
    completeAtBowl();
    if (!butterSlicesR.empty()) {
        for (const engine::ObjRef& other : butterSlicesR)
            flow::setAnimatorEnabled(other.get(), true);
        resumeTouches();
        return;
    }
    if (butter)
        tween::move(*butter, kButterAway, 1);
    // The steps are nested so that a missing knife or bottle is passed over and lidReady still
    // runs, opening the lid step.
    const auto bottleIn = [this] {
        const auto lidReady = [this] {
            addButter = false;
            takeLidOff = true;
            if (!lidIndicators.empty())
                indicate(lidIndicators[0], true);
            resumeTouches();
        };
        if (flavourBottle)
            tween::move(*flavourBottle, kBottlePlace, 1).then(lidReady);
        else
            lidReady();
    };
    if (knife)
        tween::move(*knife, kKnifeAway, 1).then(bottleIn);
    else
        bottleIn();
}

}  // namespace scenes
