/*
 * Builds tween states and chains them. A factory fills a state with a target, a duration and two
 * functions, one that reads the start value and one that applies progress, then registers it with
 * the engine's tween manager, so it plays even if the returned handle is dropped. Handles share
 * the state, and the fluent calls edit it in place. Composing marks a state as adopted, which
 * hands its advancing from the manager to the group that holds it.
 */
#include "engine/tween/Tween.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Walks nested groups to any depth. Steps added to a group afterwards are not reached and keep
// their own settings.
template <class Fn>
void forEachLeaf(TweenState& s, const Fn& fn) {
    if (s.kind == TweenState::Kind::Leaf)
        fn(s);
    for (auto& step : s.steps)
        forEachLeaf(*step, fn);
}

// A step with no target and nothing to apply, just a completion. It is born adopted because it
// goes straight into a sequence without passing through the manager.
std::shared_ptr<TweenState> callStep(std::function<void()> fn) {
    auto s = std::make_shared<TweenState>();
    s->adopted = true;
    s->completions.push_back(std::move(fn));
    return s;
}

/// A sequence that steps can be added to: a looping one would replay them.
bool openSequence(const TweenState& s) {
    return s.kind == TweenState::Kind::Sequence && s.loopsSet == 0;
}

/// Turns the state into a sequence in place, playing what it was as its
/// first step: the manager, and every handle to it, keep the same state.
void becomeSequence(TweenState& s) {
    // The contents move to a new state while s keeps its address. Delay, loops, target and
    // completions travel with the first step, so a looped tween goes on looping by itself inside
    // the new sequence.
    auto first = std::make_shared<TweenState>(std::move(s));
    // Read from first, since s has been moved from. Both flags describe the chain as a whole: the
    // outer state takes them over, and the inner one becomes a plain adopted step.
    const bool killed = first->killed, adopted = first->adopted;
    s = TweenState{};
    s.kind = TweenState::Kind::Sequence;
    s.killed = killed;
    s.adopted = adopted;
    first->killed = false;
    first->adopted = true;
    s.steps.push_back(std::move(first));
}

}  // namespace

TweenHandle& TweenHandle::then(std::function<void()> fn) {
    if (!s_)
        return *this;
    // A single tween or parallel group runs its completions once, after its
    // last play. In a sequence the call is a step of its own, so steps added
    // later run after it.
    if (s_->kind == TweenState::Kind::Sequence) {
        // A sequence looped twice becomes the first step of a new one, so fn runs once after all
        // the plays and not after each.
        if (!openSequence(*s_))
            becomeSequence(*s_);
        s_->steps.push_back(callStep(std::move(fn)));
    } else {
        s_->completions.push_back(std::move(fn));
    }
    return *this;
}

TweenHandle& TweenHandle::then(TweenHandle next) {
    // A chain added to itself would contain itself and make the recursive walks endless.
    if (!s_ || !next.s_ || next.s_ == s_)
        return *this;
    // move.then(f).then(next) gives the steps move and next, with f still among the completions of
    // move and so run between them.
    if (!openSequence(*s_))
        becomeSequence(*s_);
    next.s_->adopted = true;
    s_->steps.push_back(next.s_);
    return *this;
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (s_)
        forEachLeaf(*s_, [e](TweenState& t) { t.easing = e; });
    return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (s_)
        s_->delay = s_->delaySet = seconds;
    return *this;
}

TweenHandle& TweenHandle::realTime(bool r) {
    if (s_) {
        // The group needs the flag itself, as the walk below sets it on leaves alone.
        s_->realTime = r;
        forEachLeaf(*s_, [r](TweenState& t) { t.realTime = r; });
    }
    return *this;
}

TweenHandle& TweenHandle::loop(int count, bool yoyo) {
    if (s_) {
        // Applies to what the chain is at this moment: move.loop(1).then(next) repeats the move
        // alone, while move.then(next).loop(1) repeats both.
        s_->loops = s_->loopsSet = count;
        // Playing backwards needs a single tween, so yoyo is dropped for groups.
        s_->yoyo = yoyo && s_->kind == TweenState::Kind::Leaf;
    }
    return *this;
}

namespace tween {
namespace {

// begin and apply may be empty, as they are for pauses.
TweenHandle make(GameObject& obj, float duration, std::function<void(GameObject&)> begin,
                 std::function<void(GameObject&, float)> apply) {
    auto s = std::make_shared<TweenState>();
    s->target = &obj;
    s->duration = duration;
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    return Engine::get().tweens().add(std::move(s));
}

template <class V, class Get, class Set>
TweenHandle property(GameObject& obj, V to, float duration, Get get, Set set) {
    // Shared because begin writes the start value and apply reads it from a separate closure. It
    // is read when the tween begins, not when it is built, so a chained tween continues from where
    // the last one stopped: after a move to 4, a move to 10 is at 7 at half progress.
    auto from = std::make_shared<V>();
    return make(
        obj, duration, [from, get](GameObject& o) { *from = get(o); },
        [from, to, set](GameObject& o, float p) { set(o, lerp(*from, to, p)); });
}

}  // namespace

TweenHandle move(GameObject& obj, Vec3 target, float duration) {
    return property(
        obj, target, duration, [](GameObject& o) { return o.position(); },
        [](GameObject& o, Vec3 v) { o.setPosition(v); });
}

// Interpolates the offset from the parent, so a parent that moves meanwhile carries the whole path
// along.
TweenHandle moveLocal(GameObject& obj, Vec3 target, float duration) {
    return property(
        obj, target, duration, [](GameObject& o) { return o.localPosition; },
        [](GameObject& o, Vec3 v) { o.localPosition = v; });
}

TweenHandle rotateTo(GameObject& obj, float worldDegrees, float duration) {
    // The shortest way round, as rotating "to an angle" reads.
    auto from = std::make_shared<float>();
    auto delta = std::make_shared<float>();
    return make(
        obj, duration,
        [from, delta, worldDegrees](GameObject& o) {
            *from = o.rotation();
            // From 350 to 10 the difference is -340, which becomes 20, so the object turns forward
            // through 360. One correction is enough while the two angles differ by less than 540;
            // an exact half turn keeps its sign.
            float d = normalizeDegrees(worldDegrees) - *from;
            if (d > 180)
                d -= 360;
            if (d < -180)
                d += 360;
            *delta = d;
        },
        [from, delta](GameObject& o, float p) { o.setRotation(*from + *delta * p); });
}

// Not shortened, unlike rotateTo: adding -720 makes two full turns. It works on the local angle.
TweenHandle rotateBy(GameObject& obj, float added, float duration) {
    auto from = std::make_shared<float>();
    return make(
        obj, duration, [from](GameObject& o) { *from = o.localRotation; },
        [from, added](GameObject& o, float p) { o.localRotation = *from + added * p; });
}

TweenHandle scale(GameObject& obj, float uniform, float duration) {
    return scaleTo(obj, {uniform, uniform, uniform}, duration);
}

TweenHandle scaleTo(GameObject& obj, Vec3 target, float duration) {
    return property(
        obj, target, duration, [](GameObject& o) { return o.localScale; },
        [](GameObject& o, Vec3 v) { o.localScale = v; });
}

// Writes y alone, so other code may change x and z during the tween.
TweenHandle scaleY(GameObject& obj, float y, float duration) {
    return property(
        obj, y, duration, [](GameObject& o) { return o.localScale.y; },
        [](GameObject& o, float v) { o.localScale.y = v; });
}

TweenHandle fadeSprite(GameObject& obj, float alpha, float duration) {
    return property(
        obj, alpha, duration,
        [](GameObject& o) {
            // The component is fetched on each call and not kept, so one removed halfway leaves no
            // stale pointer; the tween then runs on without effect.
            auto* r = o.get<SpriteRenderer>();
            return r ? r->color.a : 1.0f;
        },
        [](GameObject& o, float a) {
            if (auto* r = o.get<SpriteRenderer>())
                r->color.a = a;
        });
}

TweenHandle fadeImage(GameObject& obj, float alpha, float duration) {
    return property(
        obj, alpha, duration,
        [](GameObject& o) {
            auto* i = o.get<Image>();
            return i ? i->color.a : 1.0f;
        },
        [](GameObject& o, float a) {
            if (auto* i = o.get<Image>())
                i->color.a = a;
        });
}

TweenHandle colorImage(GameObject& obj, Color target, float duration) {
    return property(
        obj, target, duration,
        [](GameObject& o) {
            auto* i = o.get<Image>();
            return i ? i->color : Color{};
        },
        [](GameObject& o, Color c) {
            // Replaces the whole colour, alpha included, so a fadeImage running on the same image
            // would be overwritten or overwrite it.
            if (auto* i = o.get<Image>())
                i->color = c;
        });
}

TweenHandle fillImage(GameObject& obj, float fill, float duration) {
    return property(
        obj, fill, duration,
        [](GameObject& o) {
            auto* i = o.get<Image>();
            return i ? i->fillAmount : 1.0f;
        },
        [](GameObject& o, float f) {
            if (auto* i = o.get<Image>())
                i->setFill(f);
        });
}

// The start is given by the caller, so there is nothing to read at the beginning. The owner just
// bounds the lifetime: anything else set refers to must live as long. An overshooting ease reaches
// set too, so 0 to 10 with OutBack gives about 10.88 at half time.
TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> set) {
    return make(owner, duration, nullptr,
                [from, to, set = std::move(set)](GameObject&, float p) { set(lerp(from, to, p)); });
}

TweenHandle delayCall(GameObject& owner, float seconds, std::function<void()> fn) {
    return wait(owner, seconds).then(std::move(fn));
}

namespace {

// Empty handles are skipped, so callers can pass optional steps. The group gets no target of its
// own.
TweenHandle group(TweenState::Kind kind, const TweenHandle* first, std::size_t count) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& step = first[i].state();
        if (!step)
            continue;
        // The step's factory has already registered it with the manager; without this mark it
        // would be advanced both there and by the group.
        step->adopted = true;
        s->steps.push_back(step);
    }
    return Engine::get().tweens().add(std::move(s));
}

}  // namespace

TweenHandle sequence(std::initializer_list<TweenHandle> steps) {
    return group(TweenState::Kind::Sequence, steps.begin(), steps.size());
}
TweenHandle sequence(const std::vector<TweenHandle>& steps) {
    return group(TweenState::Kind::Sequence, steps.data(), steps.size());
}
TweenHandle parallel(std::initializer_list<TweenHandle> steps) {
    return group(TweenState::Kind::Parallel, steps.begin(), steps.size());
}
TweenHandle parallel(const std::vector<TweenHandle>& steps) {
    return group(TweenState::Kind::Parallel, steps.data(), steps.size());
}

// No target, so no object's end drops this pause by itself.
TweenHandle wait(float seconds) {
    auto s = std::make_shared<TweenState>();
    s->duration = seconds;
    s->easing = Ease::Linear;
    return Engine::get().tweens().add(std::move(s));
}

TweenHandle wait(GameObject& owner, float seconds) {
    return make(owner, seconds, nullptr, nullptr).ease(Ease::Linear);
}

// A pause of zero length with fn as its completion. Unlike callStep it is registered with the
// manager, so it also runs outside a group.
TweenHandle call(std::function<void()> fn) {
    return wait(0).then(std::move(fn));
}

}  // namespace tween
}  // namespace engine
