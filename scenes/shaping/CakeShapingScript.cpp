#include "scenes/shaping/CakeShapingScript.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

// Where things stand and go, in world units.
constexpr engine::Vec3 kTinAtTray{-4.24f, -0.99f, 0};
constexpr engine::Vec3 kTinGone{-9.99f, -0.99f, 0};
constexpr engine::Vec3 kKnifeReady{3.48f, -1.07f, 0};
constexpr engine::Vec3 kKnifeAside{4.6f, -1.5f, 0};
constexpr engine::Vec3 kBowlReady{3.85f, -1, 0};
constexpr engine::Vec3 kKnifeGone{9.89f, -1, 0};
constexpr engine::Vec3 kBowlGone{9.77f, -1, 0};
constexpr engine::Vec3 kDollReady{4.15f, -0.64f, 0};
constexpr engine::Vec3 kDollOnCake{0.1f, 2.3f, 0};
// Past the edge of a 21:9 screen, with room for the widest thing (a tin).
constexpr float kOutOfSight = 15;
// How far above the top of its target the target arrow sits.
constexpr float kIndicatorAbove = 0.8f;
// The knife's dip, relative to the bowl: above its rim, then into the cream.
constexpr engine::Vec3 kOverBowl{0.25f, 1.5f, 0};
constexpr engine::Vec3 kInBowl{0.25f, 0.5f, 0};
constexpr float kDipDegrees = 70;
constexpr float kScoopHeight = 0.45f;
// Progress per moving frame of rubbing.
constexpr float kRubStep = 0.01f;
// Drawing orders of the knife and the cream on it: inside the bowl (behind
// its front rim) and above it.
constexpr int kKnifeInBowl = 4, kCreamInBowl = 5;
constexpr int kKnifeOverBowl = 8, kCreamOverBowl = 9;

// "Fully opaque white": the renderer keeps the components unclamped, and the
// spreading relies on an alpha past 1 (a refilled blade never runs dry again).
constexpr engine::Color kOpaqueWhite{255, 255, 255, 255};

engine::SpriteRenderer* spriteOf(const engine::ObjRef& o) {
    return o ? o->get<engine::SpriteRenderer>() : nullptr;
}

void setColour(const engine::ObjRef& o, engine::Color c) {
    if (engine::SpriteRenderer* r = spriteOf(o))
        r->color = c;
}

float alphaOf(const engine::SpriteRenderer* r) {
    return r ? r->color.a : 0;
}

void startParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    // Started once and left emitting: a restart would burst on every frame.
    if (engine::ParticleSystem* p = ps.get(); p && !p->isPlaying())
        p->play();
}

void stopParticles(const engine::Ref<engine::ParticleSystem>& ps) {
    if (engine::ParticleSystem* p = ps.get())
        p->stop();
}

}  // namespace

// --- scene start ---

void CakeShapingScript::start() {
    stop = true;
    createShape = true;
    useKnife = putCream = doOnce = false;
    num = 1;
    a = 1;
    b = 0;
    if (pan.empty() || !pan[0])
        return;
    engine::tween::move(*pan[0], kTinAtTray, 1).then([this] { tinArrives(); });
}

void CakeShapingScript::tinArrives() {
    if (!panCake.empty())
        flow::setAnimatorEnabled(panCake[0].get(), true);
    pointAtNext();
    resumeTouches();
}

void CakeShapingScript::resetValue() {
    cakeOnTray = cakeOnTrayR;
}

// --- the pointer ---

bool CakeShapingScript::isPanCake(const engine::GameObject& item) const {
    return std::find(panCake.begin(), panCake.end(), &item) != panCake.end();
}

void CakeShapingScript::OnTouchBegin() {
    storePointerPosition();
    if (stop)
        return;
    // Cake, knife, doll: a touch on two of them takes the later one, and only
    // that one is lifted (the other keeps its place, layer and breathing).
    engine::GameObject* item = nullptr;
    engine::ObjRef shown;
    if (!panCake.empty() && isHit(panCake[0].get())) {
        item = panCake[0].get();
        shown = indicator;
    }
    if (knife && useKnife && isHit(knife.get())) {
        item = knife.get();
        shown = createShape || putCream ? indicator : bowlIndicator;
    }
    if (doll && isHit(doll.get())) {
        item = doll.get();
        shown = dollIndicator;
    }
    if (item)
        pickUpWith(*item, shown);
}

void CakeShapingScript::pickUpWith(engine::GameObject& item, const engine::ObjRef& shown) {
    hint().pointAt(nullptr);
    hint().show(shown, true);
    pickUp(item);
    if (shown == indicator)
        placeIndicatorOver(currentTarget());
}

void CakeShapingScript::placeIndicatorOver(const engine::GameObject* target) {
    engine::GameObject* arrow = indicator.get();
    if (!arrow || !target)
        return;
    // Over the drawn top of the target: a drop area is larger than its picture.
    engine::Rect r{target->position().x, target->position().y, target->position().x,
                   target->position().y};
    if (const auto* sprite = target->get<engine::SpriteRenderer>(); sprite && sprite->sprite)
        r = sprite->bounds();
    arrow->setPosition({r.center().x, r.maxY + kIndicatorAbove, 0});
}

void CakeShapingScript::pointAtNext() {
    hint().pointAt(selectedItem ? nullptr : nextToPickUp());
}

void CakeShapingScript::OnTouchMoved() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    storePointerPosition();
    const engine::Vec3 before = item->position();
    // The item has not moved yet this frame: where it is now is where the
    // pointer was on the previous frame.
    if (a1 == 0) {
        cpos = before;
        a1 = 1;
    }
    if (cpos != before)
        a1 = 0;
    item->setPosition(location);
    const bool pointerMoved = before != item->position();

    if (engine::distance(lastPosition, item->position()) != 0) {
        if (isPanCake(*item)) {
            if (!cakeOnTray.empty() && cakeOnTray[0] && boundsOverlap(*cakeOnTray[0], *item)) {
                stackCake(*item);
                return;
            }
        } else if (item->name == "knife") {
            knifeStep(pointerMoved);
            return;
        } else if (item->name == "doll") {
            if (cakeTop && boundsOverlap(*cakeTop, *item)) {
                placeDoll();
                return;
            }
        }
    }
    lastPosition = item->position();
}

void CakeShapingScript::OnTouchEnded() {
    if (!selectedItem)
        return;
    snapBack({}, [this] {
        hint().show({indicator, bowlIndicator, dollIndicator}, false);
        doOnce = false;
        stopParticles(cakePS);
    });
    pointAtNext();
}

// --- stacking ---

void CakeShapingScript::stackCake(engine::GameObject& item) {
    acceptDrop(flow::DropEnd::handedOver());  // `stop` stays set until the next tin is in
    hint().show(indicator, false);
    namespace tween = engine::tween;
    const engine::ObjRef layer = cakeOnTray[0];
    const engine::ObjRef cakeRef(&item);
    const engine::ObjRef tin = pan.empty() ? engine::ObjRef() : pan[0];
    engine::TweenHandle landing = tween::move(item, layer->position(), 0.5f);
    landing.then([this, layer, cakeRef] {
        if (cakeRef)
            cakeRef->setActive(false);
        setColour(layer, kOpaqueWhite);
        if (layer)
            completeTask(*layer);
        std::erase(panCake, cakeRef);
        std::erase(cakeOnTray, layer);
    });
    if (!tin)
        return;
    // The empty tin leaves to the left; then the next one comes, or the knife.
    landing.then(tween::move(*tin, kTinGone, 1)).then([this, tin] {
        hideOnceGone(*tin);
        std::erase(pan, tin);
        if (!pan.empty() && pan[0])
            tween::move(*pan[0], kTinAtTray, 1).then([this] { tinArrives(); });
        else if (knife)
            tween::move(*knife, kKnifeReady, 1).then([this] { knifeArrives(); });
    });
}

void CakeShapingScript::knifeArrives() {
    resetValue();
    useKnife = true;
    flow::setAnimatorEnabled(knife.get(), true);
    pointAtNext();
    resumeTouches();
}

// --- the knife: cutting, scooping, spreading ---

void CakeShapingScript::knifeStep(bool pointerMoved) {
    if (createShape)
        cut(pointerMoved);
    else if (!putCream)
        scoop();
    else
        spread();
}

void CakeShapingScript::cut(bool pointerMoved) {
    if (!cake || !blade || !boundsOverlap(*cake, *blade))
        return;
    hint().show(indicator, false);
    if (!movingFrame()) {
        // Steady rubbing alternates moving and still frames; only a knife at
        // rest silences the cutting, so the loop and the crumbs do not
        // restart on every other frame.
        if (!pointerMoved) {
            doOnce = false;
            stopParticles(cakePS);
            flow::stopLoop();
        }
    } else {
        if (!doOnce) {
            flow::playLoop(knifeSound);
            doOnce = true;
        }
        startParticles(cakePS);
        a -= kRubStep;
        b += kRubStep;
    }
    for (std::size_t i = 0; i < 3 && i < cakeOnTray.size(); ++i)
        setColour(cakeOnTray[i], {1, 1, 1, a});
    setColour(cake, {1, 1, 1, b});
    if (engine::ParticleSystem* ps = cakePS.get())
        ps->object().setPosition(blade->position());
    if (a <= 0 && b >= 1)
        cutDone();
}

void CakeShapingScript::cutDone() {
    acceptDrop(flow::DropEnd::handedOver());
    useKnife = false;
    flow::stopLoop();
    // The spreading starts its own loop.
    doOnce = false;
    stopParticles(cakePS);
    completeTask(*cake);
    if (!creamBowl)
        return;
    namespace tween = engine::tween;
    tween::sequence({
        tween::move(*knife, kKnifeAside, 1),
        tween::move(*creamBowl, kBowlReady, 1),
        tween::call([this] {
            useKnife = true;
            createShape = false;
            flow::setAnimatorEnabled(knife.get(), true);
            pointAtNext();
            resumeTouches();
        }),
    });
}

void CakeShapingScript::setKnifeOrders(int knifeOrder, int creamOrder) {
    if (engine::SpriteRenderer* r = spriteOf(knife))
        r->sortingOrder = knifeOrder;
    if (engine::SpriteRenderer* r = spriteOf(creamOnBlade))
        r->sortingOrder = creamOrder;
}

void CakeShapingScript::scoop() {
    if (!creamBowl || !blade || !boundsOverlap(*creamBowl, *blade) || !cream || !creamOnBlade)
        return;
    acceptDrop(flow::DropEnd::handedOver());  // `stop` stays set until the knife is out again
    hint().show(bowlIndicator, false);
    namespace tween = engine::tween;
    const engine::Vec3 bowl = creamBowl->position();
    const engine::Vec3 over = {bowl.x + kOverBowl.x, bowl.y + kOverBowl.y, 0};
    const engine::Vec3 in = {bowl.x + kInBowl.x, bowl.y + kInBowl.y, 0};
    const float lowered = num - kScoopHeight;
    tween::sequence({
        tween::move(*knife, over, 1),
        // Down into the bowl, behind its front rim.
        tween::call([this] {
            setKnifeOrders(kKnifeInBowl, kCreamInBowl);
            setSortingLayer(*knife, flow::kDefaultLayer);
        }),
        tween::parallel({tween::rotateBy(*knife, kDipDegrees, 0.5f), tween::move(*knife, in, 1)}),
        tween::call([this] { num -= kScoopHeight; }),
        tween::parallel(
            {tween::scaleY(*cream, lowered, 0.5f), tween::scaleY(*creamOnBlade, 1, 0.5f)}),
        // Out again with the cream on the blade.
        tween::parallel(
            {tween::rotateBy(*knife, -kDipDegrees, 0.5f), tween::move(*knife, over, 1)}),
        tween::call([this] {
            setKnifeOrders(kKnifeOverBowl, kCreamOverBowl);
            putCream = true;
            flow::setAnimatorEnabled(knife.get(), true);
            pointAtNext();
            resumeTouches();
        }),
    });
}

void CakeShapingScript::spread() {
    if (!cake || !blade || !boundsOverlap(*cake, *blade))
        return;
    hint().show(indicator, false);
    engine::SpriteRenderer* onCake = creamOnCake.get();
    engine::SpriteRenderer* onBlade = spriteOf(creamOnBlade);
    float e = alphaOf(onCake);
    float f = alphaOf(onBlade);
    if (movingFrame()) {
        if (!doOnce) {
            flow::playLoop(creamSound);
            doOnce = true;
        }
        e += kRubStep;
        f -= kRubStep;
    }
    if (onCake)
        onCake->color.a = e;
    if (onBlade)
        onBlade->color.a = f;
    if (e >= 1)
        spreadDone();
    else if (f <= 0)
        bladeRunsDry();
}

void CakeShapingScript::bladeRunsDry() {
    if (creamOnBlade)
        creamOnBlade->localScale = {1, 0, 0};
    setColour(creamOnBlade, kOpaqueWhite);
    putCream = false;
    hint().show(bowlIndicator, true);
    // Nothing is spread while the blade is dry; the next spreading starts the loop again.
    flow::stopLoop();
    doOnce = false;
}

void CakeShapingScript::spreadDone() {
    flow::stopLoop();
    completeTask(*cake);
    doOnce = false;
    acceptDrop(flow::DropEnd::handedOver());
    createShape = true;
    putCream = false;
    if (!creamBowl)
        return;
    namespace tween = engine::tween;
    // Knife and bowl leave together, then the doll comes.
    tween::sequence({
        tween::move(*knife, previousPosition, 1),
        tween::parallel(
            {tween::move(*knife, kKnifeGone, 1), tween::move(*creamBowl, kBowlGone, 1)}),
        tween::call([this] {
            hideOnceGone(*knife);
            hideOnceGone(*creamBowl);
            dollArrives();
        }),
    });
}

void CakeShapingScript::hideOnceGone(engine::GameObject& object) {
    // The scene's own exits stop just past the safe area, which the widest
    // screens still show: slide on out of sight before hiding.
    const engine::Vec3 at = object.position();
    const engine::ObjRef gone(&object);
    engine::tween::move(object, {at.x < 0 ? -kOutOfSight : kOutOfSight, at.y, 0}, 0.5f)
        .then([gone] {
            if (gone)
                gone->setActive(false);
        });
}

// --- the doll ---

void CakeShapingScript::dollArrives() {
    if (!doll) {
        useKnife = false;
        resumeTouches();
        return;
    }
    engine::tween::move(*doll, kDollReady, 1).then([this] {
        flow::setAnimatorEnabled(doll.get(), true);
        useKnife = false;
        pointAtNext();
        resumeTouches();
    });
}

void CakeShapingScript::placeDoll() {
    acceptDrop(flow::DropEnd::handedOver());  // `stop` stays set for good: the scene is done
    hint().show(dollIndicator, false);
    engine::tween::move(*doll, kDollOnCake, 0.5f).then([this] {
        completeTask(*doll);
        TaskComplete();
    });
}

// --- what can be taken and where it goes ---

engine::GameObject* CakeShapingScript::nextToPickUp() const {
    if (selectedItem)
        return nullptr;
    if (!panCake.empty())
        return panCake[0].get();
    if (useKnife)
        return knife.get();
    if (doll && createShape)
        return doll.get();
    return nullptr;
}

engine::GameObject* CakeShapingScript::currentTarget() const {
    const engine::GameObject* item = selectedItem.get();
    if (!item)
        return nullptr;
    if (isPanCake(*item))
        return cakeOnTray.empty() ? nullptr : cakeOnTray[0].get();
    if (item == knife.get())
        return createShape || putCream ? cake.get() : creamBowl.get();
    if (item == doll.get())
        return cakeTop.get();
    return nullptr;
}

void CakeShapingScript::bind(engine::Binder<CakeShapingScript>& b) {
    bindControllerFields(b);
    b.field("pan", &CakeShapingScript::pan);
    b.field("panCake", &CakeShapingScript::panCake);
    b.field("cakeOnTray", &CakeShapingScript::cakeOnTray);
    b.field("cakeOnTrayR", &CakeShapingScript::cakeOnTrayR);
    b.field("cake", &CakeShapingScript::cake);
    b.field("creamOnCake", &CakeShapingScript::creamOnCake);
    b.field("creamBowl", &CakeShapingScript::creamBowl);
    b.field("cream", &CakeShapingScript::cream);
    b.field("doll", &CakeShapingScript::doll);
    b.field("cakeTop", &CakeShapingScript::cakeTop);
    b.field("knife", &CakeShapingScript::knife);
    b.field("blade", &CakeShapingScript::blade);
    b.field("creamOnBlade", &CakeShapingScript::creamOnBlade);
    b.field("knifeSound", &CakeShapingScript::knifeSound);
    b.field("creamSound", &CakeShapingScript::creamSound);
    b.field("cakePS", &CakeShapingScript::cakePS);
    b.field("indicator", &CakeShapingScript::indicator);
    b.field("bowlIndicator", &CakeShapingScript::bowlIndicator);
    b.field("dollIndicator", &CakeShapingScript::dollIndicator);
    b.field("cpos", &CakeShapingScript::cpos);
    b.field("a1", &CakeShapingScript::a1);
    b.field("a", &CakeShapingScript::a);
    b.field("b", &CakeShapingScript::b);
    b.field("num", &CakeShapingScript::num);
    b.field("useKnife", &CakeShapingScript::useKnife);
    b.field("createShape", &CakeShapingScript::createShape);
    b.field("putCream", &CakeShapingScript::putCream);
    b.field("doOnce", &CakeShapingScript::doOnce);
    b.operation("resetValue", &CakeShapingScript::resetValue);
}

}  // namespace scenes
