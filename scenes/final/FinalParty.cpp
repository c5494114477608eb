/*
 * Watches the controller until the home button is active, then starts confetti, cheer and hops in
 * the same frame and does nothing after that.
 */
#include "scenes/final/FinalParty.h"

#include "engine/tween/Tween.h"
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
    // A hop has two legs, up and down, so hops = 2 asks for 2 * 2 - 1 = 3 repeats after the first
    // leg. Zero hops would make that count -1, hence the test.
    if (engine::GameObject* chef = hopper.get(); chef && hops > 0)
        engine::tween::move(*chef, chef->position() + engine::Vec3{0, hopHeight, 0}, hopSeconds)
            .loop(2 * hops - 1, true);
}

void FinalParty::bind(engine::Binder<FinalParty>& b) {
    b.field("finale", &FinalParty::finale);
    b.field("confetti", &FinalParty::confetti);
    b.field("cheering", &FinalParty::cheering);
    b.field("hopper", &FinalParty::hopper);
    b.field("hopHeight", &FinalParty::hopHeight);
    b.field("hopSeconds", &FinalParty::hopSeconds);
    b.field("hops", &FinalParty::hops);
}

}  // namespace scenes
