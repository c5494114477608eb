// Lid, flavour and fruit: a touch takes the lid off the flavour bottle, the
// bottle pours the flavour in its own colour, the fruit bar comes up, a fruit
// button brings its plate (a second choice swaps the plates), and the plate
// is tipped so its pieces drop into the bowl one by one.
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/RunState.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/mixing/MixingParts.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

using engine::setShown;
using engine::Vec3;
namespace tween = engine::tween;
namespace {

constexpr float kLidSeconds = 2.5f;
// Tilted by -120 in flavourPour and by +120 in halt3, so the bottle ends upright.
constexpr float kBottleTilt = 120;
constexpr Vec3 kBottleAway{-9.06f, -0.88f, 0};
// Used with moveLocal, so these two are in the bar's parent space and not on the scale of the
// other places here.
constexpr Vec3 kBarShown{2, -302, 0};
constexpr Vec3 kBarAway{-2, -500, 0};
constexpr Vec3 kPlateOnTable{4.06f, -1.22f, 0};
// Has the same height as kPlateOnTable, so a swapped plate slides out and back in level.
constexpr Vec3 kPlateAside{9.01f, -1.22f, 0};
constexpr Vec3 kPlateAway{9.06f, -0.88f, 0};
constexpr Vec3 kMixerPlace{3.92f, 0.66f, 0};
constexpr float kPlateTilt = 60;
// Must match the cases 0 to 4 of fruitSprites.
constexpr int kFruitCount = 5;

}  // namespace

// --- the lid ---

engine::Routine MixingScript::lidOff() {
    // Holds the step for 2.5 seconds before the lid is taken away; touches resume at the very end,
    // once the bottle is ready to be dragged.
    co_await engine::wait(kLidSeconds);
    if (!ingredientsLid.empty())
        if (engine::GameObject* lid = ingredientsLid[0].get()) {
            flow::setAnimatorEnabled(lid, false);
            // Detached and hidden, the lid no longer follows the bottle through its later moves
            // and tilt.
            lid->setParent(nullptr, true);
            lid->setActive(false);
        }
    dropFront(lidAnim);
    dropFront(ingredientsLid);
    dropFront(lidIndicators);
    takeLidOff = false;
    pourFlavour = true;
    flow::setAnimatorEnabled(flavourBottle.get(), true);
    // Noted while the bottle stands in its place, so that flavourPoured can put it back there.
    if (flavourBottle)
        prePosition = flavourBottle->position();
    resumeTouches();
}

// --- the flavour ---

void MixingScript::flavourPour(engine::GameObject& bottle) {
    // The bottle pours from above everything, still on the drag layer.
    tween::rotateBy(bottle, -kBottleTilt, 1).then([this] {
        // A damaged choice pours the first flavour, as the bottle shows it.
        if (!effectPS.empty() && effectPS[0]) {
            // The colour is set before play, so the stream starts out in it.
            effectPS[0]->setStartColor(mixing::streamColour(flow::runState().flavourChoice));
            effectPS[0]->play();
        }
        startRoutine(halt3());
    });
}

// Pours for 5 seconds, stops the stream and waits 1 second more before turning the bottle back.
// flavourPoured uses flavourBottle without a test and relies on the one made here.
engine::Routine MixingScript::halt3() {
    co_await engine::wait(5.0f);
    if (!effectPS.empty() && effectPS[0])
        effectPS[0]->stop();
    co_await engine::wait(1.0f);
    if (flavourBottle)
        tween::rotateBy(*flavourBottle, kBottleTilt, 1).then([this] { flavourPoured(); });
}

void MixingScript::flavourPoured() {
    completeAtBowl();
    engine::GameObject& bottle = *flavourBottle;
    mixing::setOrders(bottle, {9});
    // The chain is kept in a variable so that the bar's link can be left out when there is no
    // scrollImage; each tail.then adds to its end.
    auto tail = tween::move(bottle, prePosition, 1)
                    .then([this] { setSortingLayer(*flavourBottle, flow::kDefaultLayer); })
                    .then(tween::move(bottle, kBottleAway, 1));
    if (scrollImage)
        tail.then(tween::moveLocal(*scrollImage, kBarShown, 1));
    tail.then([this] {
        setBarButtons(true);
        pourFlavour = false;
        // `stop` stays set: the plate chosen on the bar comes first.
    });
}

// --- the fruit bar ---

void MixingScript::setBarButtons(bool usable, int except) {
    // `except` names a button that stays off even when the rest are usable: usable with except 2
    // turns on 0, 1, 3 and 4. When `usable` is false it has no effect.
    for (std::size_t i = 0; i < barButtons.size(); ++i) {
        const bool on = usable && static_cast<int>(i) != except;
        if (engine::Button* button = barButtons[i].get()) {
            button->interactable = on;
            flow::setAnimatorEnabled(barButtons[i].object(), on);
        }
    }
}

// Returns the address of the member list, not a copy, and null for an index outside 0 to 4.
const std::vector<const engine::Sprite*>* MixingScript::fruitSprites(int i) const {
    switch (i) {
        case 0:
            return &banana;
        case 1:
            return &apple;
        case 2:
            return &mango;
        case 3:
            return &strawberry;
        case 4:
            return &cherry;
        default:
            return nullptr;
    }
}

void MixingScript::fruitOptionPressed(int i) {
    // Checks the index against the fruit count and the plates, which makes the later subscripts
    // valid, including the one in plateArrived.
    if (i < 0 || i >= kFruitCount || static_cast<std::size_t>(i) >= fruitPlate.size())
        return;
    // Off until plateArrived turns them on again, so a second press cannot start another swap
    // while plates are moving.
    setBarButtons(false);
    // Each piece waiting for the bowl gets a random picture of the chosen fruit. This runs on
    // every choice, so going from banana (0) to apple (1) redresses the same pieces; the empty
    // test avoids drawing from an empty range.
    if (const auto* sprites = fruitSprites(i); sprites && !sprites->empty())
        for (const engine::ObjRef& piece : ingredientsInBowl)
            if (auto* r = piece ? piece->get<engine::SpriteRenderer>() : nullptr)
                r->sprite = (*sprites)[static_cast<std::size_t>(
                    engine::Random::range(0, static_cast<int>(sprites->size())))];
    engine::GameObject* chosen = fruitPlate[static_cast<std::size_t>(i)].get();
    if (!chosen)
        return;
    const engine::ObjRef ref(chosen);
    const auto bringIn = [this, ref, i] {
        if (engine::GameObject* plate = ref.get())
            tween::move(*plate, kPlateOnTable, 1).then([this, i] { plateArrived(i); });
    };
    // The plate to be cleared away, found from the previous choice. It is null on the first
    // choice, when buttonPressed is still false.
    engine::GameObject* onTable =
        buttonPressed && index >= 0 && static_cast<std::size_t>(index) < fruitPlate.size()
            ? fruitPlate[static_cast<std::size_t>(index)].get()
            : nullptr;
    if (!buttonPressed || !onTable) {
        bringIn();
        return;
    }
    // Blocks touches during the swap until plateArrived resumes them. With plate 0 on the table
    // and 3 pressed, plate 0 slides to x 9.01 and then plate 3 comes to x 4.06.
    stop = true;
    flow::setAnimatorEnabled(onTable, false);
    tween::move(*onTable, kPlateAside, 1).then(bringIn);
}

// Records the choice on arrival and not on the press, because fruitOptionPressed still needs the
// old index to find the plate to remove. The button of the plate now on the table stays off while
// the others allow a swap.
void MixingScript::plateArrived(int i) {
    flow::setAnimatorEnabled(fruitPlate[static_cast<std::size_t>(i)].get(), true);
    setBarButtons(true, i);
    addFruit = true;
    index = i;
    buttonPressed = true;
    resumeTouches();
}

// --- the fruit pour ---

void MixingScript::fruitPour(engine::GameObject& plate) {
    setSortingLayer(plate, flow::kDefaultLayer);
    // Remembers the plate for halt4 and fruitPoured, which run later and take no plate argument.
    pouringPlate = &plate;
    tween::rotateBy(plate, kPlateTilt, 1).then([this] {
        // A negative index becomes a huge unsigned number in the cast and fails this test too.
        if (static_cast<std::size_t>(index) < fruitEffectPS.size() &&
            fruitEffectPS[static_cast<std::size_t>(index)])
            fruitEffectPS[static_cast<std::size_t>(index)]->play();
        startRoutine(halt4());
    });
}

// Each run drops one piece after half a second and starts the routine again while pieces remain.
// With three pieces, plate children 0, 1 and 2 vanish as the bowl entries appear, then the last
// run falls through and ends the pour.
engine::Routine MixingScript::halt4() {
    co_await engine::wait(0.5f);
    engine::GameObject* plate = pouringPlate.get();
    const auto hideChild = [plate](int n) {
        if (plate && n >= 0 && static_cast<std::size_t>(n) < plate->children().size())
            plate->children()[static_cast<std::size_t>(n)]->setActive(false);
    };
    // A plate with no pieces for the bowl still finishes its pour.
    if (!ingredientsInBowl.empty()) {
        setShown(ingredientsInBowl[0], true);
        hideChild(num);
        ++num;
        dropFront(ingredientsInBowl);
        if (!ingredientsInBowl.empty()) {
            startRoutine(halt4());
            co_return;
        }
    }
    // num already points past the last dropped piece here, so after three pieces this hides child
    // 3 if the plate has one.
    hideChild(num);
    if (static_cast<std::size_t>(index) < fruitEffectPS.size() &&
        fruitEffectPS[static_cast<std::size_t>(index)])
        fruitEffectPS[static_cast<std::size_t>(index)]->stop();
    // Back to zero for a later pour, since num lives on between runs of the routine.
    num = 0;
    co_await engine::wait(0.5f);
    if (plate)
        tween::rotateBy(*plate, -kPlateTilt, 1).then([this] { fruitPoured(); });
}

// Sends the plate back and away, then the bar out and the mixer in; the links for the bar and the
// mixer are added only if those objects exist.
void MixingScript::fruitPoured() {
    engine::GameObject* plate = pouringPlate.get();
    if (!plate)
        return;
    completeAtBowl();
    auto tail = tween::move(*plate, previousPosition, 1)
                    .then([this] {
                        if (engine::GameObject* p = pouringPlate.get())
                            setSortingLayer(*p, flow::kDefaultLayer);
                    })
                    .then(tween::move(*plate, kPlateAway, 1));
    if (scrollImage)
        tail.then(tween::moveLocal(*scrollImage, kBarAway, 1));
    if (whiskMachine)
        tail.then(tween::move(*whiskMachine, kMixerPlace, 1));
    tail.then([this] {
        if (!whiskMachine)
            return;
        flow::setAnimatorEnabled(whiskMachine.get(), true);
        pourFlavour = false;
        useMachine = true;
        // mixingStep returns the mixer here after lifting it out of the bowl.
        prePosition = whiskMachine->position();
        // The flavour's stream has stayed at the front since flavourPour and is retired here.
        dropFront(effectPS);
        resumeTouches();
    });
}

}  // namespace scenes
