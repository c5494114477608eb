/*
 * Watches the mini game and helps a child who hesitates, without changing the game's own state.
 * Each frame update() first lets landings() react to shots with stars, a puff or a sound, then
 * asks stepNow() what the child could do. If that step stays the same and the screen untouched for
 * `idleSeconds`, showStep() brings up its hint and glide() moves the hand. Hits and misses are
 * inferred by comparing the score and the slings with the previous frame.
 */
#include "scenes/minigame/MiniGameHints.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SoundManager.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace scenes {
namespace {

/// Slow at both ends, like a finger that starts and stops.
float easeInOut(float t) {
    // Expects t from 0 to 1. A quarter of the time covers about 0.16 of the way, half the time
    // covers half.
    return t * t * (3 - 2 * t);
}

}  // namespace

// Tests run from the finished game back to the loaded sling, and the first match wins. `from` is
// set for Choose and Pull, `to` for Pull alone, so callers must not use them for other steps.
MiniGameHints::Step MiniGameHints::stepNow(const MiniGameScript& g, engine::GameObject*& from,
                                           engine::Vec3& to) const {
    if (TargetScript::score >= 1)
        return Step::Done;
    if (g.enabled && g.doOnce && !g.stop && !g.selectedItem && g.point) {
        for (const engine::ObjRef& r : g.throwObjects)
            if (r && r->activeInHierarchy()) {
                from = r.get();
                return Step::Choose;
            }
        return Step::None;
    }
    // The game script is on but not ready for a choice, so no hint fits. A sling is looked at only
    // while that script is off.
    if (g.enabled)
        return Step::None;
    for (const engine::ObjRef& r : g.throwObjects) {
        const sling* s = r ? r->get<sling>() : nullptr;
        if (s && s->enabled && !sling::stop && !s->isReleased() && !s->isPressed && s->hook) {
            from = r.get();
            to = s->hook->object().position() + pullBack;
            return Step::Pull;
        }
    }
    return Step::None;
}

void MiniGameHints::update() {
    const MiniGameScript* g = game ? game->get<MiniGameScript>() : nullptr;
    landings(g);
    engine::GameObject* from = nullptr;
    engine::Vec3 to;
    const Step now = g ? stepNow(*g, from, to) : Step::None;
    engine::Engine& e = engine::Engine::get();
    // A finger on the screen, or a new step, starts the quiet time again.
    if (now != shown || e.input().pointerHeld() || now == Step::None) {
        // Skipped when nothing was shown and a real step has just begun, since there is no hint to
        // clear.
        if (shown != Step::None || now == Step::None)
            showStep(Step::None, nullptr, {});
        shown = now;
        idle = 0;
        return;
    }
    // Tells the frame that crosses the limit from those after it. With a limit of 3 and steps of
    // 0.5, idle goes from 2.5 to 3, showStep() runs once, and later frames only move the hand.
    const bool wasQuiet = idle >= idleSeconds;
    idle += e.time().deltaTime;
    if (idle < idleSeconds)
        return;
    if (!wasQuiet)
        showStep(now, from, to);
    if (now == Step::Pull && from)
        glide(from->position(), to);
}

void MiniGameHints::showStep(Step step, engine::GameObject* from, engine::Vec3 to) {
    flow::Hints& h = flow::Hints::of(hints);
    // Each hint is set on every call, with null or false for those that do not belong to the step,
    // so a new step replaces the old one completely.
    h.pointAt(step == Step::Choose ? from : nullptr);
    h.glowOn(step == Step::Choose && game ? game->get<MiniGameScript>()->point.get() : nullptr);
    h.pointAtNextButton(step == Step::Done);
    h.show(pullHand, step == Step::Pull);
    if (step == Step::Pull && from)
        glide(from->position(), to);
}

void MiniGameHints::glide(engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject* hand = pullHand.get();
    if (!hand)
        return;
    // Glide, then rest a moment at the end before the next glide.
    const float cycle = glideSeconds * 1.5f;
    // Time counts from the moment the hint appeared. With `glideSeconds` at 1 the cycle is 1.5:
    // the hand moves for 1 second, then the clamp holds it at the end for 0.5. `glideSeconds` must
    // be above zero.
    const float t = std::min(1.0f, std::fmod(idle - idleSeconds, cycle) / glideSeconds);
    const engine::Vec3 at = from + (to - from) * easeInOut(t);
    // Shifts the picture so that its fingertip, not its origin, follows the path.
    hand->setPosition(at - fingertip);
}

void MiniGameHints::landings(const MiniGameScript* g) {
    const float score = TargetScript::score;
    // A rise since the last frame means a hit. `lastScore` follows the score down as well, so a
    // hit after a miss is still seen as a rise.
    const bool hit = score > lastScore;
    lastScore = score;
    if (hit && hitStars && target) {
        // If an animation shows the target away from its object's position, the stars are moved by
        // the same offset to appear on the visible picture.
        engine::VisualOffset v;
        engine::Vec3 at = target->position();
        if (engine::animatedVisual(*target, v))
            at = at + engine::Vec3{v.offset.x, v.offset.y, 0};
        hitStars->setPosition(at);
        if (auto* stars = hitStars->get<engine::ParticleSystem>())
            stars->play();
    }
    // A shot that came down without a hit was a miss: show where it landed.
    if (const sling* s = flying ? flying->get<sling>() : nullptr; s && !s->inFlight()) {
        // Forgetting the shot makes each landing count once.
        flying = engine::ObjRef();
        if (!hit && missPuff) {
            // Uses the last position seen in flight, because boundaryScript::miss() puts the
            // projectile back on the pile at once.
            missPuff->setPosition(flyingAt);
            if (auto* puff = missPuff->get<engine::ParticleSystem>())
                puff->play();
            flow::playEffect(missSound);
        }
    }
    if (!g)
        return;
    // This scan follows the landing check, so a shot recorded now is judged in a later frame. The
    // load sound plays only when `loaded` turns from false to true, not for as long as a sling is
    // ready.
    bool loaded = false;
    for (const engine::ObjRef& r : g->throwObjects)
        if (const sling* s = r ? r->get<sling>() : nullptr) {
            if (s->inFlight()) {
                flying = r;
                flyingAt = r->position();
            }
            loaded = loaded || (s->enabled && !s->isReleased());
        }
    if (loaded && !wasLoaded)
        flow::playEffect(loadSound);
    wasLoaded = loaded;
}

void MiniGameHints::bind(engine::Binder<MiniGameHints>& b) {
    b.field("game", &MiniGameHints::game);
    b.field("hints", &MiniGameHints::hints);
    b.field("pullHand", &MiniGameHints::pullHand);
    b.field("hitStars", &MiniGameHints::hitStars);
    b.field("target", &MiniGameHints::target);
    b.field("missPuff", &MiniGameHints::missPuff);
    b.field("missSound", &MiniGameHints::missSound);
    b.field("loadSound", &MiniGameHints::loadSound);
    b.field("idleSeconds", &MiniGameHints::idleSeconds);
    b.field("glideSeconds", &MiniGameHints::glideSeconds);
    b.field("fingertip", &MiniGameHints::fingertip);
    b.field("pullBack", &MiniGameHints::pullBack);
}

}  // namespace scenes
