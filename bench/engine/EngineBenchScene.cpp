/*
 * Builds the benchmark scene out of ordinary engine objects and steps it through the engine's own
 * frame. open starts a headless engine, sets the camera from the layout, then creates the sprites
 * with their tweens and the emitters with their presets; it must succeed before the other methods
 * are used. From then on frame leaves all movement and drawing to the engine.
 */
#include "bench/engine/EngineBenchScene.h"

#include "bench/BenchLayout.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace bench {

// Both are defined here because the header only forward-declares Engine, and unique_ptr needs the
// complete type to delete it.
EngineBenchScene::EngineBenchScene() = default;
EngineBenchScene::~EngineBenchScene() = default;

bool EngineBenchScene::open(const std::string& assetsDir, std::string* error) {
    engine::log::setEchoToStderr(false);
    engine::EngineOptions eo;
    eo.headless = true;
    eo.width = kScreenWidth;
    eo.height = kScreenHeight;
    eo.assetsDir = assetsDir;
    // A fixed step gives each frame the same 1/60 s as the bare program, however long drawing
    // really takes.
    eo.fixedDt = kFrameSeconds;
    eo.drawEveryFrame = true;
    engine_ = std::make_unique<engine::Engine>(eo);
    if (!engine_->init(error))
        return false;

    // Set after init, which adjusts the camera to the screen size itself.
    engine::Camera& camera = engine_->camera();
    camera.halfHeight = kCameraHalfHeight;
    camera.aspect = kCameraAspect;
    camera.background = {kBackground[0], kBackground[1], kBackground[2], 1};

    engine::Assets& assets = engine_->assets();
    engine::World& world = engine_->world();
    for (int i = 0; i < kSpriteCount; ++i) {
        const SpritePlan p = spritePlan(i);
        const std::string picture(kSpriteNames[static_cast<std::size_t>(p.picture)]);
        engine::GameObject& o = world.create("Sprite " + std::to_string(i));
        o.localPosition = {p.x, p.y, 0};
        o.localScale = {p.scale, p.scale, 1};
        auto& r = o.add<engine::SpriteRenderer>();
        r.sprite = assets.sprite(picture);
        if (!r.sprite) {
            *error = "no sprite " + picture;
            return false;
        }
        r.sortingLayer = "Default_Layer";
        r.sortingOrder = p.order;
        // Moving and turning are separate tweens because their durations differ, as yoyoProgress
        // is called twice per sprite in the bare program.
        engine::tween::move(o, {p.toX, p.toY, 0}, p.moveSeconds)
            .ease(engine::Ease::InOutSine)
            .loop(-1, true);
        engine::tween::rotateBy(o, p.turnDegrees, p.turnSeconds)
            .ease(engine::Ease::InOutSine)
            .loop(-1, true);
    }
    // The bare program loops every preset, so the engine plays looping copies.
    for (auto name : kEffectNames) {
        const engine::ParticlePreset* preset = assets.particlePreset(std::string(name));
        if (!preset) {
            *error = "no particle preset " + std::string(name);
            return false;
        }
        // The loop flag is set on a copy, so the preset held by Assets stays as loaded. Each copy
        // has its own allocation, so the pointers handed out below stay valid as the vector grows.
        loopingPresets_.push_back(std::make_unique<engine::ParticlePreset>(*preset));
        loopingPresets_.back()->loop = true;
    }
    for (int i = 0; i < kEffectCount; ++i) {
        const EffectPlan p = effectPlan(i);
        engine::GameObject& o = world.create("Effect " + std::to_string(i));
        o.localPosition = {p.x, p.y, 0};
        auto& ps = o.add<engine::ParticleSystem>();
        ps.setPreset(loopingPresets_[static_cast<std::size_t>(p.preset)].get());
        ps.play();
    }
    return true;
}

void EngineBenchScene::frame() {
    engine_->frame();
}

int EngineBenchScene::particleCount() const {
    int n = 0;
    // Sums over the whole world; objects without a particle system, such as the sprites, add
    // nothing.
    for (engine::GameObject* o : engine_->world().objects())
        if (auto* ps = o->get<engine::ParticleSystem>())
            n += static_cast<int>(ps->particles().size());
    return n;
}

}  // namespace bench
