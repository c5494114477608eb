#include "scenes/final/FinalParty.h"

#include "flow/SoundManager.h"

namespace scenes {

void FinalParty::update() {
    const FinalScript* f = finale.get();
    if (!f || partyDone || !f->homeButton || !f->homeButton->activeInHierarchy())
        return;
    partyDone = true;
    for (const auto& c : confetti)
        if (c)
            c->play();
    flow::playEffect(cheering);
}

void FinalParty::bind(engine::Binder<FinalParty>& b) {
    b.field("finale", &FinalParty::finale);
    b.field("confetti", &FinalParty::confetti);
    b.field("cheering", &FinalParty::cheering);
}

}  // namespace scenes
