#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

TweenHandle TweenManager::add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

void TweenManager::tick(float gameDt, float realDt) {
    // Visit only the tweens that existed when the pass began.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->killed)
            continue;
        GameObject* obj = s->target.get();
        if (!obj) {
            s->killed = true;
            continue;
        }
        float dt = s->realTime ? realDt : gameDt;
        if (s->delay > 0) {
            s->delay -= dt;
            if (s->delay > 0)
                continue;
            dt = -s->delay;
            s->delay = 0;
        }
        if (!s->started) {
            s->started = true;
            if (s->begin)
                s->begin(*obj);
        }
        s->elapsed += dt;
        const bool done = s->elapsed >= s->duration;
        const float t = s->duration <= 0 ? 1.0f : std::min(1.0f, s->elapsed / s->duration);
        const float eased = applyEase(s->easing, t);
        if (s->apply)
            s->apply(*obj, s->reversed ? 1 - eased : eased);
        if (!done)
            continue;
        if (s->loops != 0) {
            if (s->loops > 0)
                --s->loops;
            s->elapsed = 0;
            if (s->yoyo)
                s->reversed = !s->reversed;
            continue;
        }
        s->killed = true;
        // A long frame that skips past the end still lands on the end value
        // (applied above) and still runs the completion.
        if (s->onComplete) {
            auto fn = std::move(s->onComplete);
            fn();
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->killed; }),
                  tweens_.end());
}

void TweenManager::killAll(const GameObject& target) {
    for (auto& s : tweens_)
        if (s->target.id() == target.id())
            s->killed = true;
}

namespace tween {
namespace {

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
            float d = normalizeDegrees(worldDegrees) - *from;
            if (d > 180)
                d -= 360;
            if (d < -180)
                d += 360;
            *delta = d;
        },
        [from, delta](GameObject& o, float p) { o.setRotation(*from + *delta * p); });
}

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

TweenHandle scaleY(GameObject& obj, float y, float duration) {
    return property(
        obj, y, duration, [](GameObject& o) { return o.localScale.y; },
        [](GameObject& o, float v) { o.localScale.y = v; });
}

TweenHandle fadeSprite(GameObject& obj, float alpha, float duration) {
    return property(
        obj, alpha, duration,
        [](GameObject& o) {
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
            if (auto* i = o.get<Image>())
                i->color = c;
        });
}

TweenHandle fillSprite(GameObject& obj, float fill, float duration) {
    return property(
        obj, fill, duration,
        [](GameObject& o) {
            auto* r = o.get<SpriteRenderer>();
            return r ? r->fill : 1.0f;
        },
        [](GameObject& o, float f) {
            if (auto* r = o.get<SpriteRenderer>())
                r->setFill(f);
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

TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> set) {
    return make(owner, duration, nullptr,
                [from, to, set = std::move(set)](GameObject&, float p) { set(lerp(from, to, p)); });
}

TweenHandle delayCall(GameObject& owner, float seconds, std::function<void()> fn) {
    return make(owner, seconds, nullptr, nullptr).ease(Ease::Linear).then(std::move(fn));
}

}  // namespace tween
}  // namespace engine
