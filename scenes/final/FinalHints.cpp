/*
 * Polls the final scene's controller each frame and turns what it sees into a hand on the cake and
 * a single party. The end is read from the home button being active, and a bite from a change in
 * bites(), which also restarts the idle clock.
 */
#include "scenes/final/FinalHints.h"

#include "engine/Engine.h"
#include "flow/SoundManager.h"

namespace scenes {

void FinalHints::update() {
    const FinalScript* f = finale.get();
    if (!f)
        return;
    const bool ended = f->homeButton && f->homeButton->activeInHierarchy();
    if (ended && !partyDone) {
        partyDone = true;
        for (const auto& c : confetti)
            if (c)
                c->play();
        flow::playEffect(cheering);
    }
    // Any change counts, also the fall back to 0 at the last bite: with five needed, bites() goes
    // from 4 to 0.
    if (f->bites() != lastBites) {
        lastBites = f->bites();
        spot = (spot + 1) % static_cast<int>(spots.size());
        idle = 0;
    }
    idle += engine::Engine::get().time().deltaTime;
    const bool show = !ended && !spots.empty() && idle >= idleSeconds;
    engine::setShown(hand, show);
    if (!show || !hand)
        return;
    hand->setPosition(spots[static_cast<std::size_t>(spot)]);
}

void FinalHints::bind(engine::Binder<FinalHints>& b) {
    b.field("finale", &FinalHints::finale);
    b.field("hand", &FinalHints::hand);
    b.field("spots", &FinalHints::spots);
    b.field("confetti", &FinalHints::confetti);
    b.field("cheering", &FinalHints::cheering);
    b.field("idleSeconds", &FinalHints::idleSeconds);
}

}  // namespace scenes
