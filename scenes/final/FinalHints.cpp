#include "scenes/final/FinalHints.h"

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
    engine::setShown(hand, !ended && !spots.empty());
    if (ended || spots.empty() || !hand)
        return;
    if (f->bites() != lastBites) {
        lastBites = f->bites();
        spot = (spot + 1) % static_cast<int>(spots.size());
    }
    hand->setPosition(spots[static_cast<std::size_t>(spot)]);
}

void FinalHints::bind(engine::Binder<FinalHints>& b) {
    b.field("finale", &FinalHints::finale);
    b.field("hand", &FinalHints::hand);
    b.field("spots", &FinalHints::spots);
    b.field("confetti", &FinalHints::confetti);
    b.field("cheering", &FinalHints::cheering);
}

}  // namespace scenes
