/*
 * Keeps what the scene last asked for (hand targets, glow target, arrow, its own indicators) apart
 * from what is visible. The driving calls store a wish and then show it, and hiding for blocked
 * touches leaves the wishes alone, so they can be restored. The hand, glow and arrow are worked
 * out afresh on each update, while the scene's own indicators change only on a call to show or
 * when blocking flips.
 */
#include "flow/Hints.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"

namespace flow {
namespace {

bool alive(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

/// Shows or hides without touching an object already so (apply runs every frame).
void setShownOnce(const engine::ObjRef& obj, bool shown) {
    if (engine::GameObject* o = obj.get(); o && o->activeSelf() != shown)
        o->setActive(shown);
}

}  // namespace

Hints& Hints::of(const engine::Ref<Hints>& handle) {
    static Hints none;  // empty handles: every call does nothing
    Hints* own = handle.get();
    return own ? *own : none;
}

// --- driving ---

void Hints::pointAt(const engine::GameObject* target) {
    handTargets_.clear();
    if (target)
        handTargets_.emplace_back(target);
    handAt_ = 0;
    handTime_ = 0;
    apply();
}

// The comparison is by content and order, so a reordered list counts as new and starts again from
// its first target.
void Hints::pointAtEach(const std::vector<engine::ObjRef>& targets) {
    // Asked again for the same list (a controller may ask every frame), the hop goes on.
    if (targets == handTargets_)
        return;
    handTargets_ = targets;
    handAt_ = 0;
    handTime_ = 0;
    apply();
}

void Hints::glowOn(const engine::GameObject* target) {
    glowTarget_ = target ? engine::ObjRef(target) : engine::ObjRef();
    apply();
}

void Hints::pointAtNextButton(bool on) {
    arrowOn_ = on;
    apply();
}

// Keeps an indicator in the list at most once, so a single hide is enough to stop setBlocked from
// bringing it back.
void Hints::remember(const engine::ObjRef& indicator, bool on) {
    const auto it = std::find(shownIndicators_.begin(), shownIndicators_.end(), indicator);
    if (on && it == shownIndicators_.end())
        shownIndicators_.push_back(indicator);
    else if (!on && it != shownIndicators_.end())
        shownIndicators_.erase(it);
}

void Hints::show(const engine::ObjRef& indicator, bool on) {
    if (!indicator)
        return;
    // Remembered before the blocked flag is looked at: an indicator asked for while touches are
    // blocked stays hidden now and appears on unblocking.
    remember(indicator, on);
    engine::setShown(indicator, on && !blocked_);
}

void Hints::show(const std::vector<engine::ObjRef>& indicators, bool on) {
    for (const engine::ObjRef& i : indicators)
        show(i, on);
}

void Hints::clear() {
    handTargets_.clear();
    glowTarget_ = engine::ObjRef();
    arrowOn_ = false;
    apply();
}

// --- blocked touches ---

void Hints::setBlocked(bool blocked) {
    // SceneController calls this every frame; without the early return the indicators would be set
    // again each time.
    if (blocked == blocked_)
        return;
    blocked_ = blocked;
    for (const engine::ObjRef& i : shownIndicators_)
        engine::setShown(i, !blocked_);
    apply();
}

// --- placing ---

const engine::GameObject* Hints::handTarget() const {
    if (handTargets_.empty())
        return nullptr;
    // A target that is gone or inactive gives null, which hides the hand, but it still uses up its
    // turn in the list.
    const engine::GameObject* t = handTargets_[handAt_ % handTargets_.size()].get();
    return alive(t) ? t : nullptr;
}

void Hints::placeHand() {
    engine::GameObject* h = hand.get();
    const engine::GameObject* t = handTarget();
    if (!h || !t)
        return;
    engine::Vec3 at = t->position() - engine::Vec3{0, handBelow, 0};
    // With a collider, the hand goes under the middle of the bottom edge: a bottom at y = 2 and a
    // gap of 0.6 put it at y = 1.4.
    if (const auto* c = t->get<engine::Collider2D>())
        at = {c->bounds().center().x, c->bounds().minY - handBelow, 0};
    h->setPosition(at);
}

void Hints::apply() {
    const engine::GameObject* g = glowTarget_.get();
    setShownOnce(hand, !blocked_ && handTarget());
    setShownOnce(glow, !blocked_ && alive(g));
    setShownOnce(nextArrow, !blocked_ && arrowOn_);
    // Placing goes on while blocked, so the hand is already in the right spot when it shows again.
    placeHand();
    if (glow && alive(g))
        glow->setPosition(g->position());
}

void Hints::update() {
    if (handTargets_.size() > 1) {
        handTime_ += engine::Engine::get().time().deltaTime;
        // The timer restarts from zero, so there is at most one hop a frame, however long the
        // frame was. Three targets are visited as 0, 1, 2, 0.
        if (handTime_ >= hopSeconds) {
            handTime_ = 0;
            handAt_ = (handAt_ + 1) % handTargets_.size();
        }
    }
    apply();
}

void Hints::bind(engine::Binder<Hints>& b) {
    b.field("hand", &Hints::hand);
    b.field("glow", &Hints::glow);
    b.field("nextArrow", &Hints::nextArrow);
    b.field("handBelow", &Hints::handBelow);
    b.field("hopSeconds", &Hints::hopSeconds);
    b.field("blocked", &Hints::blocked_);
}

}  // namespace flow
