#include "scenes/minigame/MiniGamePlayer.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

constexpr int kPullFrames = 24;
constexpr int kMostShots = 60;
constexpr float kFrame = 1.0f / 60.0f;
/// Launch speed per unit of pull, before the first shot has been measured.
constexpr float kFirstSpeedPerPull = 9;

Json at(engine::Vec3 p) {
    return Json::array({p.x, p.y});
}

TargetScript* targetIn(engine::World& w) {
    std::vector<engine::GameObject*> objects;
    w.objectsInto(objects);
    for (engine::GameObject* o : objects)
        if (auto* t = o->get<TargetScript>())
            return t;
    return nullptr;
}

/// Where the target will be drawn `ahead` seconds from now (its movement clip runs on).
engine::Vec3 targetAhead(const engine::GameObject& target, float ahead) {
    engine::Vec3 p = target.position();
    const auto* anim = target.get<engine::Animator>();
    const engine::AnimationClip* clip = anim ? anim->clip() : nullptr;
    if (!clip || !anim->enabled || clip->duration <= 0)
        return p;
    const float t = std::fmod(anim->time() + ahead, clip->duration);
    const engine::VisualOffset v = clip->evaluate(t);
    return {p.x + v.offset.x, p.y + v.offset.y, p.z};
}

/// The launch angle (radians) that carries a shot of speed `v` over (dx, dy)
/// under gravity `g`: the flat one of the two; 45 degrees when out of reach.
float launchAngle(float v, float dx, float dy, float g) {
    const float v2 = v * v;
    const float disc = v2 * v2 - g * (g * dx * dx + 2 * dy * v2);
    if (disc < 0)
        return 0.785398f;
    return std::atan2(v2 - std::sqrt(disc), g * dx);
}

struct Aim {
    engine::Vec3 pull;  ///< where to let go
};

struct Shooter {
    PlayContext& play;
    float speedPerPull = kFirstSpeedPerPull;

    engine::Engine& e() { return play.engine(); }

    /// The rate-us pop-up is on its way: its dimming layer already catches touches.
    bool rateUsComing() {
        const Json dim = play.value("RateUsScript.blackTexture");
        return dim.is_object() && dim.value("raycastTarget", Json()) == true;
    }

    bool waitChoosing(MiniGameScript*& game) {
        // The scene has started (the rate-us pop-up decides in its start step).
        if (!play.stepUntil(
                [&] {
                    game = MiniGameScript::inScene();
                    return game && game->doOnce;
                },
                10))
            return play.fail("the mini game never started");
        // The rate-us pop-up may be asking first: a child waits for it and presses "later".
        if (!play.stepUntil([&] { return flow::GameManager::rateUsActive || !rateUsComing(); }, 3))
            return play.fail("the rate-us pop-up never finished coming up");
        if (flow::GameManager::rateUsActive && !play.click("#RateLater"))
            return false;
        const bool ok = play.stepUntil(
            [&] {
                game = MiniGameScript::inScene();
                return game && game->enabled && game->doOnce && !game->stop &&
                       e().time().timeScale > 0;
            },
            10);
        return ok || play.fail("the mini game never let the child choose a projectile");
    }

    Aim aim(const sling& s, const engine::GameObject& target, float gravityScale) {
        const engine::Vec3 hook = s.hook->object().position();
        const float g = std::fabs(e().physics().gravity.y) * gravityScale;
        const float pull = s.maxDragDistance * 0.98f;
        const float v = speedPerPull * pull;
        // Aim, see when it arrives, aim again at where the target will be then.
        float ahead = kPullFrames * kFrame + s.releaseTime;
        engine::Vec3 goal = targetAhead(target, ahead);
        float angle = 0;
        for (int round = 0; round < 4; ++round) {
            const float dx = goal.x - hook.x, dy = goal.y - hook.y;
            angle = launchAngle(v, dx, dy, g);
            const float flight = dx / (v * std::cos(angle));
            goal = targetAhead(target, ahead + flight);
        }
        return {{hook.x - std::cos(angle) * pull, hook.y - std::sin(angle) * pull, 0}};
    }

    bool shoot() {
        MiniGameScript* game = nullptr;
        if (!waitChoosing(game))
            return false;
        engine::GameObject* projectile = nullptr;
        for (const engine::ObjRef& r : game->throwObjects)
            if (r && r->activeInHierarchy()) {
                projectile = r.get();
                break;
            }
        if (!projectile || !game->point)
            return play.fail("no projectile to load");
        const engine::ObjRef shot = projectile;
        if (!play.drag(at(projectile->position()), at(game->point->position()), 20))
            return false;
        sling* s = shot ? shot->get<sling>() : nullptr;
        if (!s || !play.stepUntil([&] { return !sling::stop && !game->enabled; }, 3))
            return play.fail("the projectile did not load");
        if (!play.step(10))  // let it settle in the cradle
            return false;
        TargetScript* target = targetIn(e().world());
        if (!target || !s->hook)
            return play.fail("no target or hook");
        const auto* rb = shot->get<engine::RigidBody2D>();
        const Aim a = aim(*s, target->object(), rb ? rb->gravityScale : 1);
        const float pulled = std::hypot(a.pull.x - s->hook->object().position().x,
                                        a.pull.y - s->hook->object().position().y);
        if (!play.drag(at(shot->position()), at(a.pull), kPullFrames))
            return false;
        // Measure the launch when the spring lets go, for the next aim.
        if (!play.stepUntil([&] { return sling::stop || !s->inFlight(); }, 2))
            return play.fail("the spring never let go");
        if (rb && s->inFlight() && pulled > 0.1f) {
            const engine::Vec2 v = rb->velocity();
            speedPerPull = std::hypot(v.x, v.y) / pulled;
        }
        if (!play.stepUntil([&] { return !s->inFlight(); }, 8))
            return play.fail("the shot was never counted");
        return true;
    }
};

}  // namespace

bool playMiniGame(PlayContext& play) {
    Shooter shooter{play};
    for (int shot = 0; shot < kMostShots; ++shot) {
        if (TargetScript::score >= 1)
            return play.pressNextButton(10);
        if (!shooter.shoot())
            return false;
        // A hit shows its splat for a second; a miss comes back at once.
        if (!play.stepUntil(
                [&] {
                    MiniGameScript* game = MiniGameScript::inScene();
                    return TargetScript::score >= 1 || (game && game->enabled);
                },
                3))
            return play.fail("the mini game did not come back after a shot");
    }
    return play.fail("the score bar was not full after " + std::to_string(kMostShots) + " shots");
}

}  // namespace scenes
