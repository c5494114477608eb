/*
 * Works out each frame, from the controller's state, whether the arrow and the hand show and where
 * the hand is. One idle timer decides when the hand appears and then where it stands in its
 * repeating glide.
 */
#include "scenes/baking/BakingHints.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace scenes {

void BakingHints::update() {
    const BakingScript* b = baking.get();
    if (!b)
        return;
    engine::setShown(arrow, b->button && b->button->activeInHierarchy());

    const engine::GameObject* tin = b->pan.empty() ? nullptr : b->pan.front().get();
    const bool waiting = tin && b->putPan && !b->stop && !b->selectedItem;
    // Picking the tin up, or a set `stop`, zeroes the timer, so the hand waits the full
    // idleSeconds again.
    idle = waiting ? idle + engine::Engine::get().time().deltaTime : 0;
    const bool show = waiting && idle >= idleSeconds;
    engine::setShown(hand, show);
    if (!show || !hand)
        return;

    engine::Vec3 from = tin->position();
    engine::Vec3 to = from;  // the baked tin: tap it where it stands
    if (!b->panCooked && !b->point.empty() && b->point.front())
        to = b->point.front()->position();
    // Rest on the tin, glide into the oven, rest there, start again.
    const float t = std::fmod(idle - idleSeconds, glideSeconds) / glideSeconds;
    // With 2.2 s a glide, the first and last 0.44 s are rests; 1.1 s in, t is 0.5, so glide and
    // eased are 0.5 and the hand is half-way.
    const float glide = std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f);
    const float eased = glide * glide * (3 - 2 * glide);
    hand->setPosition(
        {from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased - handBelow, 0});
}

void BakingHints::bind(engine::Binder<BakingHints>& b) {
    b.field("baking", &BakingHints::baking);
    b.field("hand", &BakingHints::hand);
    b.field("arrow", &BakingHints::arrow);
    b.field("idleSeconds", &BakingHints::idleSeconds);
    b.field("glideSeconds", &BakingHints::glideSeconds);
    b.field("handBelow", &BakingHints::handBelow);
}

}  // namespace scenes
