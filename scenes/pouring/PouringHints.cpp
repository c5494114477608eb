/*
 * Each update turns the pouring controller's state into two hints: an arrow that follows the next
 * button, and a hand driven by an idle timer.
 */
#include "scenes/pouring/PouringHints.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace scenes {

void PouringHints::update() {
    const pouringScript* p = pouring.get();
    if (!p)
        return;
    engine::setShown(arrow, p->button && p->button->activeInHierarchy());

    const bool ready = !p->stop && !p->selectedItem && p->bowl && !p->pan.empty() && p->pan.front();
    // While touch is locked or the bowl is held, the timer falls back to 0, so the full
    // idleSeconds must pass again before the hand returns.
    idle = ready ? idle + engine::Engine::get().time().deltaTime : 0;
    const bool show = ready && idle >= idleSeconds;
    engine::setShown(hand, show);
    if (!show || !hand)
        return;

    // Rest on the bowl, glide to the tin, rest there, start again.
    const float t = std::fmod(idle - idleSeconds, glideSeconds) / glideSeconds;
    // The first and last fifth of a cycle are the rests. With the default timings, idle 2.6 gives
    // t = 0.5, glide 0.5 and eased 0.5: halfway.
    const float glide = std::clamp((t - 0.2f) / 0.6f, 0.0f, 1.0f);
    const float eased = glide * glide * (3 - 2 * glide);
    const engine::Vec3 from = p->bowl->position();
    const engine::Vec3 to = p->pan.front()->position();
    hand->setPosition(
        {from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased - handBelow, 0});
}

void PouringHints::bind(engine::Binder<PouringHints>& b) {
    b.field("pouring", &PouringHints::pouring);
    b.field("hand", &PouringHints::hand);
    b.field("arrow", &PouringHints::arrow);
    b.field("idleSeconds", &PouringHints::idleSeconds);
    b.field("glideSeconds", &PouringHints::glideSeconds);
    b.field("handBelow", &PouringHints::handBelow);
}

}  // namespace scenes
