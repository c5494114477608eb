/*
 * Finds the moments for sounds by comparing each frame with the one before: positions for slides,
 * the cream's vertical scale for scoops. start() takes the first readings, so objects already in
 * place are silent on the first update. A sound belongs to the change from still to moving, and
 * slides that start in the same frame share one.
 */
#include "scenes/shaping/ShapingSounds.h"

#include "flow/SoundManager.h"

namespace scenes {

void ShapingSounds::start() {
    tracks_.clear();
    for (const engine::ObjRef& o : sliders)
        tracks_.push_back({o ? o->position() : engine::Vec3{}, false});
    creamHeight_ = cream ? cream->localScale.y : 0;
}

void ShapingSounds::update() {
    const CakeShapingScript* s = shaping.get();
    const engine::GameObject* carried = s ? s->selectedItem.get() : nullptr;
    bool slideStarted = false;
    // The tracks are built once in start(), so the second bound keeps the index valid if sliders
    // has grown since.
    for (std::size_t i = 0; i < sliders.size() && i < tracks_.size(); ++i) {
        const engine::GameObject* o = sliders[i].get();
        if (!o)
            continue;
        const engine::Vec3 now = o->position();
        const bool moving = now != tracks_[i].last;
        // What the finger carries makes no sound of its own.
        if (moving && !tracks_[i].moving && o != carried && o->activeInHierarchy())
            slideStarted = true;
        // A carried object is recorded as still, so sliding back after it is let go counts as a
        // new start and is heard.
        tracks_[i] = {now, moving && o != carried};
    }
    if (slideStarted)
        flow::playEffect(slideSound);
    if (cream) {
        // The heap starts to sink: the blade is in the cream.
        const float height = cream->localScale.y;
        const bool sinking = height < creamHeight_;
        if (sinking && !creamSinking_)
            flow::playEffect(scoopSound);
        creamSinking_ = sinking;
        creamHeight_ = height;
    }
}

void ShapingSounds::bind(engine::Binder<ShapingSounds>& b) {
    b.field("shaping", &ShapingSounds::shaping);
    b.field("sliders", &ShapingSounds::sliders);
    b.field("cream", &ShapingSounds::cream);
    b.field("slideSound", &ShapingSounds::slideSound);
    b.field("scoopSound", &ShapingSounds::scoopSound);
}

}  // namespace scenes
