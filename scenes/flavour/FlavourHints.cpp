/*
 * Until a bottle is chosen, update moves the hand round the spots on a timer. The first
 * bottleChosen call sets chosen, which stops the hand for good, and brings in the arrow and the
 * glow. spots and bottles share one numbering, the one passed to bottleChosen.
 */
#include "scenes/flavour/FlavourHints.h"

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace scenes {
namespace {

// Null means the index is outside the list; an entry found can still be empty, so callers test
// both.
const engine::ObjRef* at(const std::vector<engine::ObjRef>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

}  // namespace

void FlavourHints::start() {
    engine::setShown(glow, false);
    engine::setShown(arrow, false);
    engine::setShown(hand, !spots.empty());
    placeHand();
}

// With the default handBelow of 2.3, a spot at y = 1 puts the hand at y = -1.3.
void FlavourHints::placeHand() {
    const engine::ObjRef* spot = at(spots, handAt);
    if (hand && spot && *spot)
        hand->setPosition((*spot)->position() - engine::Vec3{0, handBelow, 0});
}

void FlavourHints::update() {
    if (chosen || spots.empty())
        return;
    handTime += engine::Engine::get().time().deltaTime;
    if (handTime < hopSeconds)
        return;
    handTime = 0;
    handAt = (handAt + 1) % static_cast<int>(spots.size());
    placeHand();
}

void FlavourHints::bottleChosen(int i) {
    chosen = true;
    engine::setShown(hand, false);
    engine::setShown(arrow, true);
    if (const engine::ObjRef* spot = at(spots, i); spot && *spot && glow) {
        engine::setShown(glow, true);
        glow->setPosition((*spot)->position());
    }
    if (const engine::ObjRef* bottle = at(bottles, i); bottle && *bottle) {
        engine::GameObject& b = **bottle;
        // A press in mid-bounce would leave two tweens working on one scale, so the old one is
        // stopped and the size reset first.
        engine::Engine::get().tweens().killAll(b);
        b.localScale = {1, 1, 1};
        engine::ObjRef ref(&b);
        // The second leg starts later, when the bottle may be gone, so it goes through a tested
        // reference.
        engine::tween::scale(b, 1.12f, 0.12f).then([ref] {
            if (ref)
                engine::tween::scale(*ref, 1.0f, 0.18f);
        });
    }
}

void FlavourHints::bind(engine::Binder<FlavourHints>& b) {
    b.field("hand", &FlavourHints::hand);
    b.field("glow", &FlavourHints::glow);
    b.field("arrow", &FlavourHints::arrow);
    b.field("spots", &FlavourHints::spots);
    b.field("bottles", &FlavourHints::bottles);
    b.field("handBelow", &FlavourHints::handBelow);
    b.field("hopSeconds", &FlavourHints::hopSeconds);
    b.operation("bottleChosen", &FlavourHints::bottleChosen);
}

}  // namespace scenes
