#include "scenes/mixing/MixingHints.h"

#include "engine/Engine.h"
#include "flow/Hints.h"

namespace scenes {
namespace {

void place(engine::GameObject* hint, engine::GameObject* at, engine::Vec3 offset) {
    if (!hint)
        return;
    if (at) {
        engine::Vec3 p = at->position();
        hint->setPosition({p.x + offset.x, p.y + offset.y, 0});
    }
    if (hint->activeSelf() != (at != nullptr))
        hint->setActive(at != nullptr);
}

engine::GameObject* first(const std::vector<engine::ObjRef>& list) {
    for (const engine::ObjRef& o : list)
        if (o && o->activeInHierarchy())
            return o.get();
    return nullptr;
}

bool anyUsable(const std::vector<engine::Ref<engine::Button>>& buttons) {
    for (const auto& b : buttons)
        if (b && b->interactable)
            return true;
    return false;
}

}  // namespace

engine::GameObject* MixingHints::nextToTake(const MixingScript& m, bool& fruitBar) const {
    fruitBar = false;
    if (m.selectedItem)
        return nullptr;
    if (m.stop) {
        // The one step that waits with touches blocked: the first fruit choice.
        fruitBar = !m.buttonPressed && anyUsable(m.barButtons);
        return nullptr;
    }
    if (m.useShovel)
        return m.shovel.get();
    if (m.useSpoon)
        return m.spoon.get();
    if (m.addEggs)
        return first(m.eggs);
    if (m.addMilk)
        return m.milkPack.get();
    if (m.useKnife)
        return m.knife.get();
    if (m.addButter)
        return first(m.butterSlicesR);
    if (m.pourFlavour)
        return m.flavourBottle.get();
    if (m.useMachine)
        return m.whiskMachine.get();
    if (m.addFruit && static_cast<std::size_t>(m.index) < m.fruitPlate.size())
        return m.fruitPlate[static_cast<std::size_t>(m.index)].get();
    return nullptr;
}

void MixingHints::update() {
    const MixingScript* m = mixing.get();
    if (!m)
        return;
    bool fruitBar = false;
    engine::GameObject* target = nextToTake(*m, fruitBar);
    // A child who knows what to do is left alone: the hand comes only after a
    // short wait at the same step.
    const engine::GameObject* waitingFor = fruitBar ? barArrow.get() : target;
    if (waitingFor != waitingFor_.get()) {
        waitingFor_ = engine::ObjRef(const_cast<engine::GameObject*>(waitingFor));
        idle_ = 0;
    } else {
        idle_ += engine::Engine::get().time().deltaTime;
    }
    const bool due = idle_ >= idleSeconds;
    const engine::GameObject* handAt = due ? target : nullptr;
    if (handAt != handAt_.get()) {
        handAt_ = engine::ObjRef(const_cast<engine::GameObject*>(handAt));
        flow::Hints::of(m->hints).pointAt(handAt);
    }
    // The hand is drawn under the canvas, so the fruit bar gets its own arrow above it.
    const bool barDue = fruitBar && due;
    if (engine::GameObject* arrow = barArrow.get(); arrow && arrow->activeSelf() != barDue)
        arrow->setActive(barDue);
    // The butter's arrow always points at the next slice to cut.
    if (m->useKnife && !m->butterSlices.empty() && m->butterSlices[0] && !m->indicators.empty())
        if (engine::GameObject* arrow = m->indicators[0].get())
            arrow->setPosition(m->butterSlices[0]->position() +
                               engine::Vec3{0, butterArrowAbove, 0});
    // Which way to move: shown while the knife or the mixer waits for it or is held.
    engine::GameObject* held = m->selectedItem.get();
    const bool knifeWay = m->cutSlice && (target == m->knife.get() || held == m->knife.get());
    const bool mixerWay =
        m->mixIngredients && (target == m->whiskMachine.get() || held == m->whiskMachine.get());
    place(pullArrow.get(), knifeWay ? m->knife.get() : nullptr, {-0.9f, -0.2f, 0});
    place(pushArrows.get(), mixerWay ? m->whiskMachine.get() : nullptr, {0, 1.5f, 0});
}

void MixingHints::bind(engine::Binder<MixingHints>& b) {
    b.field("mixing", &MixingHints::mixing);
    b.field("pullArrow", &MixingHints::pullArrow);
    b.field("pushArrows", &MixingHints::pushArrows);
    b.field("barArrow", &MixingHints::barArrow);
    b.field("butterArrowAbove", &MixingHints::butterArrowAbove);
    b.field("idleSeconds", &MixingHints::idleSeconds);
}

}  // namespace scenes
