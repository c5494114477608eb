/*
 * Each update asks the controller what can be picked up and where the carried item belongs, then
 * places or shows the hints to match. The only state kept between frames is the awaited item and
 * the time waited for it. Without a controller the update returns early and leaves the hints as
 * they were.
 */
#include "scenes/shaping/ShapingHints.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/SceneObjects.h"

namespace scenes {
namespace {

/// The collider bounds of the object (its position alone when it has none).
engine::Rect boundsOf(const engine::GameObject& o) {
    if (const engine::Collider2D* c = flow::liveCollider(o))
        return c->bounds();
    const engine::Vec3 p = o.position();
    return {p.x, p.y, p.x, p.y};
}

/// Where the object is drawn: a drop spot is drawn smaller than the area that takes the drop.
engine::Rect drawnBoundsOf(const engine::GameObject& o) {
    if (const auto* r = o.get<engine::SpriteRenderer>(); r && r->sprite)
        return r->bounds();
    return boundsOf(o);
}

}  // namespace

void ShapingHints::update() {
    const CakeShapingScript* s = shaping.get();
    if (!s)
        return;
    const engine::GameObject* next = s->nextToPickUp();
    // A change of item, or to none, starts the count again and adds no time in that frame. With
    // frames of 0.1 s and idleSeconds 1.2, the hand appears about twelve frames after the change.
    if (next != waitingFor_) {
        waitingFor_ = next;
        waited_ = 0;
    } else if (next) {
        waited_ += engine::Engine::get().time().deltaTime;
    }
    const bool showHand = next && waited_ >= idleSeconds;
    engine::setShown(hand, showHand);
    // The hand is placed from the item's bottom edge: an edge at 2.0 with handBelow 0.6 puts it at
    // 1.4.
    if (showHand && hand) {
        const engine::Rect r = boundsOf(*next);
        hand->setPosition({r.center().x, r.minY - handBelow, 0});
    }
    // Only the indicator's place is set here, not whether it shows.
    if (const engine::GameObject* target = s->currentTarget(); target && s->indicator) {
        const engine::Rect r = drawnBoundsOf(*target);
        s->indicator->setPosition({r.center().x, r.maxY + indicatorAbove, 0});
    }
    engine::setShown(arrow, s->button && s->button->activeInHierarchy());
}

void ShapingHints::bind(engine::Binder<ShapingHints>& b) {
    b.field("shaping", &ShapingHints::shaping);
    b.field("hand", &ShapingHints::hand);
    b.field("arrow", &ShapingHints::arrow);
    b.field("handBelow", &ShapingHints::handBelow);
    b.field("indicatorAbove", &ShapingHints::indicatorAbove);
    b.field("idleSeconds", &ShapingHints::idleSeconds);
}

}  // namespace scenes
