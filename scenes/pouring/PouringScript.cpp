/*
 * Runs the pour as a loop of tween callbacks and routines around pan.front(), the current tin.
 * bringTin() slides it in and unlocks touch; dragging the bowl against it calls pour(), which
 * leads on to halt() and then next(). next() removes the filled tin and calls bringTin() again, or
 * TaskComplete() once the list is empty. `stop` keeps a new drag from starting while the animated
 * stretches run.
 */
#include "scenes/pouring/PouringScript.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

constexpr float kBatterPerPour = 0.33f;
constexpr float kTilt = -60;  // clockwise: the bowl's right rim goes down over the tin

}  // namespace

engine::GameObject* pouringScript::batterOf(engine::GameObject* holder) {
    if (!holder || holder->children().empty())
        return nullptr;
    return holder->children().front();
}

void pouringScript::start() {
    stop = true;  // no touch until the first tin is in place
    y = 1;
    flow::GameManager::showAds = engine::Engine::get().device().online;
    bringTin();
}

void pouringScript::bringTin() {
    // Returning here never reaches resumeTouches(), so with no tin to bring, touch stays locked.
    if (pan.empty() || !pan.front())
        return;
    engine::tween::move(*pan.front(), kFillPlace, 1).then([this] {
        flow::setAnimatorEnabled(bowl.get(), true);
        resumeTouches();
        showWhatToDo();
    });
}

void pouringScript::OnTouchBegin() {
    storePointerPosition();
    if (stop || !bowl)
        return;
    if (!isHit(bowl.get()))
        return;
    hint().show(indicator, true);
    pickUp(*bowl);
    hint().pointAt(nullptr);  // the glow stays on the tin
}

void pouringScript::showWhatToDo() {
    hint().pointAt(bowl.get());
    hint().glowOn(pan.empty() ? nullptr : pan.front().get());
}

void pouringScript::OnTouchMoved() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    const bool moved = moveSelectedToPointer();
    engine::GameObject* tin = pan.empty() ? nullptr : pan.front().get();
    // The pour starts on contact during the drag, without waiting for the release. A pointer held
    // still does not trigger it, even when bowl and tin overlap.
    if (moved && item->name == kBowlName && tin && boundsOverlap(*tin, *item)) {
        pour();
        return;
    }
    lastPosition = item->position();
}

void pouringScript::OnTouchEnded() {
    if (!selectedItem)
        return;
    snapBack({}, [this] { hint().show(indicator, true); });
    showWhatToDo();
}

void pouringScript::pour() {
    // The bowl flies on by itself; `stop` stays set until the next tin is in place.
    acceptDrop(flow::DropEnd::handedOver());
    hint().show(indicator, false);
    hint().clear();
    engine::GameObject& tin = *pan.front();
    // For a tin at kFillPlace (1.98, -0.96) this is (-0.02, 2.04): above and to the left, because
    // the bowl tips over its right rim.
    const engine::Vec3 over{tin.position().x - 2, tin.position().y + 3, 0};
    engine::GameObject& b = *bowl;
    // Lift over the tin, back on the rest layer, tilt; then the batter runs.
    engine::tween::move(b, over, 1)
        .then([this] { setSortingLayer(*bowl, flow::kDefaultLayer); })
        .then(engine::tween::rotateBy(b, kTilt, 1))
        .then([this] {
            if (engine::ParticleSystem* stream = pouringEffect.get())
                stream->play();
            // Successive pours lower y from 1 to 0.67, 0.34 and 0.01, so three tins all but empty
            // the bowl.
            y -= kBatterPerPour;
            if (engine::GameObject* batter = batterOf(bowl.get()))
                engine::tween::fillSprite(*batter, y, 3);
            startRoutine(halt());
        });
}

engine::Routine pouringScript::halt() {
    // The bowl's batter begins its 3-second drop as this routine starts, so the tin begins to fill
    // 2 seconds in and is full after about 5.
    co_await engine::wait(2);
    flow::playLoop(pouringSound);
    engine::GameObject* batter = pan.empty() ? nullptr : batterOf(pan.front().get());
    if (!batter)
        co_return;
    engine::tween::fillSprite(*batter, 1, 3).then([this] {
        if (engine::ParticleSystem* stream = pouringEffect.get())
            stream->stop();
        flow::stopLoop();
        startRoutine(next());
    });
}

engine::Routine pouringScript::next() {
    co_await engine::wait(1);
    if (pan.empty() || !pan.front() || !bowl)
        co_return;
    engine::GameObject& tin = *pan.front();
    completeTask(tin);
    // Tilt back, home to where it was picked up, and the full tin leaves.
    engine::tween::rotateBy(*bowl, -kTilt, 1)
        .then(engine::tween::move(*bowl, previousPosition, 1))
        .then(engine::tween::move(tin, kFullPlace, 1))
        .then([this] {
            // The erase must come before bringTin(), which takes whatever is at the front;
            // otherwise the full tin would slide back in.
            pan.erase(pan.begin());
            if (pan.empty()) {
                TaskComplete();  // `stop` stays set for good
                return;
            }
            bringTin();
        });
}

void pouringScript::bind(engine::Binder<pouringScript>& b) {
    bindControllerFields(b);
    b.field("bowl", &pouringScript::bowl);
    b.field("pan", &pouringScript::pan);
    b.field("pouringSound", &pouringScript::pouringSound);
    b.field("pouringEffect", &pouringScript::pouringEffect);
    b.field("indicator", &pouringScript::indicator);
    b.field("y", &pouringScript::y);
}

}  // namespace scenes
